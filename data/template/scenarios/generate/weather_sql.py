"""Weather stations and their daily and hourly series."""

import random

import design
import sqltext
import weather
from sqltext import header, insert


ROWS_PER_BLOCK = 366  # one block per year


def generate_weather(normals):
    series = {}
    for station in design.STATIONS:
        series[station.code] = weather.generate_daily(station, normals[station.code], design.WEATHER_FIRST,
                                                      design.WEATHER_LAST, station.seed)
    return series


def annual_figures(days):
    years = (days[-1].date.year - days[0].date.year) + 1
    mean_temperature = sum((d.tmin + d.tmax) / 2 for d in days) / len(days)
    return round(mean_temperature, 1), round(sum(d.rain for d in days) / years)


def stations_sql(series, normals):
    out = header("Weather stations of the standard scenarios; TRAXO_ANNUALTEM and TRAXO_ANNUALPRC are the\n"
                 "   means of the shipped daily series.")
    for station in design.STATIONS:
        temperature, precipitation = annual_figures(series[station.code])
        n = normals[station.code]
        comment = (f"Generated weather, {station.climate}; climate normals: "
                   f"{n.annual_mean_temperature():.1f} C, {n.annual_precipitation():.0f} mm a-1")
        out.append(insert("METEOSTATIONS", {
            "METEOSTATIONCODE": station.code, "NAME": station.name, "COUNTRY": station.country,
            "LONGITUDE": station.longitude, "LATITUDE": station.latitude, "ALTITUDE": station.altitude,
            "EVAPORATIONOPTIONCODE": "Input", "LOCKED": "Yes", "COMMENTS": comment,
            "TRAXO_ANNUALTEM": temperature, "TRAXO_ANNUALPRC": float(precipitation)}))
    return out


def daily_weather_sql(station, days):
    out = header(f"Daily weather of station {station.code}, {design.WEATHER_FIRST} to {design.WEATHER_LAST}.")
    rows = [(d.date, float(d.rdd), d.tmin, d.tmax, d.vp, d.wind, d.rain, d.etref) for d in days]
    columns = ["MDATE", "RDD", "TMMN", "TMMX", "VP", "WN", "RAIN", "ETREF"]
    types = ["DATE"] + ["DOUBLE PRECISION"] * 7
    blocks = sqltext.bulk_blocks("METEODATA", {"METEOSTATIONCODE": station.code}, columns, types, rows,
                                 ROWS_PER_BLOCK)
    return out + sqltext.terminated(blocks) + ["COMMIT;"]


def hourly_weather_sql(series):
    out = header(f"Hourly weather of {', '.join(design.HOURLY_STATIONS)} for {design.HOURLY_YEAR}, "
                 "disaggregated from the daily series.")
    stations = {s.code: s for s in design.STATIONS}
    blocks = []
    for code in design.HOURLY_STATIONS:
        rng = random.Random(stations[code].seed + 100)
        rows = []
        for day in series[code]:
            if day.date.year == design.HOURLY_YEAR:
                rows += [(day.date,) + hour for hour in weather.hourly_from_daily(stations[code], day, rng)]
        blocks += sqltext.bulk_blocks(
            "METEODATA_HOURLY", {"METEOSTATIONCODE": code},
            ["MDATE", "MHOUR", "RADINT", "TEMAIR", "TEMAIRLOW", "HUM", "RATWND", "RAININT", "EVPREF"],
            ["DATE", "INTEGER"] + ["DOUBLE PRECISION"] * 7, rows, 240)
    return out + sqltext.terminated(blocks) + ["COMMIT;"]
