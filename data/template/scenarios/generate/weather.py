"""Stochastic daily weather from monthly climate normals.

The generator (documented in data/template/README.md):
- rain occurrence: a first-order Markov chain per month whose wet-day frequency
  equals the normal's number of days with at least 1 mm;
- rain amount on a wet day: 1 mm plus a gamma-distributed excess whose mean
  gives the normal monthly total;
- temperature: a smooth seasonal curve (annual mean plus two harmonics fitted
  to the monthly normals of Tmax and Tmin) plus correlated AR(1) anomalies,
  with wet days cooler by day and milder by night;
- radiation: Hargreaves-Samani from the daily temperature range and the
  extraterrestrial radiation of the station's latitude, capped at clear sky;
- vapour pressure: saturation at the dew point, taken as Tmin minus a monthly
  dew-point depression (halved on wet days);
- wind: the monthly mean wind times a log-normal AR(1) factor;
- reference evapotranspiration: FAO-56 Penman-Monteith (Allen et al., 1998,
  eq. 6) computed from the stored (rounded) values of the same day.
"""

import calendar
import csv
import datetime
import math
import random

MONTHS = 12
RAIN_PERSISTENCE = 0.35  # P(wet|wet) - P(wet|dry)
GAMMA_SHAPE = 0.8
TEMP_AR = 0.7
WIND_AR = 0.5
WIND_SPREAD = 0.35


class Normals:
    """Monthly climate normals of one station (index 0 = January)."""

    def __init__(self):
        self.tmax = [0.0] * MONTHS
        self.tmin = [0.0] * MONTHS
        self.prec = [0.0] * MONTHS
        self.wetdays = [0.0] * MONTHS
        self.wind = [0.0] * MONTHS
        self.dewdep = [0.0] * MONTHS

    def annual_mean_temperature(self):
        return sum((a + b) / 2 for a, b in zip(self.tmax, self.tmin)) / MONTHS

    def annual_precipitation(self):
        return sum(self.prec)


def read_normals(path):
    result = {}
    with open(path, newline="") as handle:
        for row in csv.DictReader(handle):
            normals = result.setdefault(row["station"], Normals())
            m = int(row["month"]) - 1
            normals.tmax[m] = float(row["tmax"])
            normals.tmin[m] = float(row["tmin"])
            normals.prec[m] = float(row["prec"])
            normals.wetdays[m] = float(row["wetdays"])
            normals.wind[m] = float(row["wind"])
            normals.dewdep[m] = float(row["dewdep"])
    return result


def seasonal_curve(monthly):
    """Mean plus two harmonics through the mid-month values, per day of year."""
    mid = [(m + 0.5) / MONTHS for m in range(MONTHS)]
    mean = sum(monthly) / MONTHS
    coef = []
    for k in (1, 2):
        a = 2 / MONTHS * sum(v * math.cos(2 * math.pi * k * t) for v, t in zip(monthly, mid))
        b = 2 / MONTHS * sum(v * math.sin(2 * math.pi * k * t) for v, t in zip(monthly, mid))
        coef.append((k, a, b))

    def at(day_of_year, days_in_year):
        t = (day_of_year - 0.5) / days_in_year
        return mean + sum(a * math.cos(2 * math.pi * k * t) + b * math.sin(2 * math.pi * k * t)
                          for k, a, b in coef)
    return at


def saturation_vapour_pressure(t):
    return 0.6108 * math.exp(17.27 * t / (t + 237.3))


def extraterrestrial_radiation(latitude, day_of_year):
    """MJ m-2 d-1 (FAO-56 eq. 21)."""
    phi = math.radians(latitude)
    dr = 1 + 0.033 * math.cos(2 * math.pi * day_of_year / 365)
    delta = 0.409 * math.sin(2 * math.pi * day_of_year / 365 - 1.39)
    x = max(-1.0, min(1.0, -math.tan(phi) * math.tan(delta)))
    ws = math.acos(x)
    return 24 * 60 / math.pi * 0.0820 * dr * (
        ws * math.sin(phi) * math.sin(delta) + math.cos(phi) * math.cos(delta) * math.sin(ws))


def penman_monteith(tmin, tmax, ea, wind, rs, ra, altitude):
    """FAO-56 reference evapotranspiration (mm d-1) from daily values.

    rs and ra in MJ m-2 d-1, ea in kPa, wind at 2 m in m s-1.
    """
    t = (tmax + tmin) / 2
    delta = 4098 * saturation_vapour_pressure(t) / (t + 237.3) ** 2
    pressure = 101.3 * ((293 - 0.0065 * altitude) / 293) ** 5.26
    gamma = 0.000665 * pressure
    es = (saturation_vapour_pressure(tmax) + saturation_vapour_pressure(tmin)) / 2
    rso = (0.75 + 2e-5 * altitude) * ra
    ratio = min(1.0, rs / rso) if rso > 0 else 0.5
    rnl = 4.903e-9 * ((tmax + 273.16) ** 4 + (tmin + 273.16) ** 4) / 2 \
        * (0.34 - 0.14 * math.sqrt(max(ea, 0.0))) * (1.35 * ratio - 0.35)
    rn = 0.77 * rs - rnl
    et0 = (0.408 * delta * rn + gamma * 900 / (t + 273) * wind * max(es - ea, 0.0)) \
        / (delta + gamma * (1 + 0.34 * wind))
    return max(et0, 0.0)


class DailyWeather:
    __slots__ = ("date", "rdd", "tmin", "tmax", "vp", "wind", "rain", "etref")


def _days_in_year(year):
    return 366 if calendar.isleap(year) else 365


def generate_daily(station, normals, first, last, seed):
    """Daily series from `first` to `last` (inclusive) for one station.

    `station` provides latitude, altitude, krs (Hargreaves-Samani coefficient)
    and tsd (standard deviation of the temperature anomalies, degrees C).
    """
    rng = random.Random(seed)
    tmax_curve = seasonal_curve(normals.tmax)
    tmin_curve = seasonal_curve(normals.tmin)
    wet = False
    anomaly_max = anomaly_min = wind_state = 0.0
    day = first
    series = []
    while day <= last:
        m = day.month - 1
        days_in_month = calendar.monthrange(day.year, day.month)[1]
        frequency = min(0.95, normals.wetdays[m] / days_in_month)
        p_dry_wet = frequency * (1 - RAIN_PERSISTENCE)
        p_wet_wet = p_dry_wet + RAIN_PERSISTENCE
        wet = rng.random() < (p_wet_wet if wet else p_dry_wet)
        rain = 0.0
        if wet:
            mean_amount = normals.prec[m] / max(normals.wetdays[m], 0.1)
            excess = max(mean_amount - 1.0, 0.2)
            rain = 1.0 + rng.gammavariate(GAMMA_SHAPE, excess / GAMMA_SHAPE)

        doy = day.timetuple().tm_yday
        ndays = _days_in_year(day.year)
        winter = 1.0 + 0.2 * math.cos(2 * math.pi * (doy - 15) / ndays)
        shock_max = rng.gauss(0.0, 1.0)
        shock_min = 0.6 * shock_max + 0.8 * rng.gauss(0.0, 1.0)
        scale = station.tsd * winter * math.sqrt(1 - TEMP_AR ** 2)
        anomaly_max = TEMP_AR * anomaly_max + scale * shock_max
        anomaly_min = TEMP_AR * anomaly_min + scale * shock_min
        # Wet days are cooler by day and milder by night; centred on the
        # month's wet-day frequency so the monthly means stay those of the normals.
        wet_shift = (1.0 if wet else 0.0) - frequency
        tmax = tmax_curve(doy, ndays) + anomaly_max - 1.5 * wet_shift
        tmin = tmin_curve(doy, ndays) + anomaly_min + 0.5 * wet_shift
        if tmax < tmin + 1.0:
            middle = (tmax + tmin) / 2
            tmax, tmin = middle + 0.5, middle - 0.5
        tmax, tmin = round(tmax, 1), round(tmin, 1)

        ra = extraterrestrial_radiation(station.latitude, doy)
        rso = (0.75 + 2e-5 * station.altitude) * ra
        rs = min(station.krs * math.sqrt(tmax - tmin) * ra, rso)
        rs = max(rs, 0.1 * rso)
        rdd = round(rs * 1000)  # kJ m-2

        depression = normals.dewdep[m] * (0.5 if wet else 1.0)
        vp = round(saturation_vapour_pressure(tmin - depression + rng.gauss(0.0, 0.5)), 3)
        vp = min(vp, round(saturation_vapour_pressure((tmax + tmin) / 2), 3))

        wind_state = WIND_AR * wind_state + math.sqrt(1 - WIND_AR ** 2) * rng.gauss(0.0, 1.0)
        wind = round(max(0.3, normals.wind[m] * math.exp(WIND_SPREAD * wind_state - WIND_SPREAD ** 2 / 2)), 1)

        record = DailyWeather()
        record.date = day
        record.rdd = rdd
        record.tmin = tmin
        record.tmax = tmax
        record.vp = vp
        record.wind = wind
        record.rain = round(rain, 1)
        record.etref = round(penman_monteith(tmin, tmax, vp, wind, rdd / 1000.0, ra, station.altitude), 2)
        series.append(record)
        day += datetime.timedelta(days=1)
    return series


def hourly_from_daily(station, day_record, rng):
    """24 hourly rows (hours 1..24, each the hour ending at that time) whose
    sums or ranges match the day: radiation and reference evapotranspiration
    follow the sun, temperature a cosine between Tmin at sunrise and Tmax at
    14 h, rain falls in one block of hours."""
    doy = day_record.date.timetuple().tm_yday
    phi = math.radians(station.latitude)
    delta = 0.409 * math.sin(2 * math.pi * doy / 365 - 1.39)
    elevations = []
    for hour in range(1, 25):
        solar_time = hour - 0.5
        omega = math.radians(15 * (solar_time - 12))
        sin_e = math.sin(phi) * math.sin(delta) + math.cos(phi) * math.cos(delta) * math.cos(omega)
        elevations.append(max(sin_e, 0.0))
    total = sum(elevations) or 1.0
    weights = [e / total for e in elevations]

    duration = max(1, min(24, int(round(2 + day_record.rain / 2.5)))) if day_record.rain > 0 else 0
    start = rng.randrange(0, 24 - duration + 1) if duration else 0

    rows = []
    mean = (day_record.tmax + day_record.tmin) / 2
    half_range = (day_record.tmax - day_record.tmin) / 2
    for i, hour in enumerate(range(1, 25)):
        temperature = mean + half_range * math.cos(2 * math.pi * (hour - 14) / 24)
        # Near the ground the air cools further at night.
        low = temperature - (0.0 if elevations[i] > 0 else 1.5)
        wind = day_record.wind * (1 + 0.3 * math.cos(2 * math.pi * (hour - 14) / 24))
        rain = day_record.rain / duration if duration and start <= i < start + duration else 0.0
        rows.append((hour, round(day_record.rdd * weights[i], 1), round(temperature, 2), round(low, 2),
                     day_record.vp, round(wind, 2), round(rain, 3), round(day_record.etref * weights[i], 3)))
    return rows
