#pragma once
// A station's weather comes as daily rows (METEODATA) and as hourly rows
// (METEODATA_HOURLY); the data views and charts serve both.

enum class TMeteoResolution { mrDaily, mrHourly };
