#!/usr/bin/env python3
"""Writes the SQL files of the standard scenarios into data/template/scenarios/.

Deterministic: fixed seeds and fixed dates, so a second run rewrites every file
byte for byte. The template build runs the files in name order after the schema
and the option tables; the generated files are committed so the build needs no
Python. Usage: python3 generate/make_scenarios.py [output folder]
"""

import os
import sys

import design
import weather
from crops_sql import calendars_sql, crops_sql
from locations_sql import locations_sql
from schemes_sql import schemes_sql
from soils_sql import soils_sql
from standard_tables_sql import standard_tables_sql
from weather_sql import annual_figures, daily_weather_sql, generate_weather, hourly_weather_sql, stations_sql

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUTPUT = os.path.dirname(HERE)


def write(folder, name, lines):
    path = os.path.join(folder, name)
    with open(path, "w", newline="\n") as handle:
        handle.write("\n".join(lines) + "\n")
    return path


def main(argv):
    folder = argv[1] if len(argv) > 1 else DEFAULT_OUTPUT
    normals = weather.read_normals(os.path.join(HERE, "climate_normals.csv"))
    series = generate_weather(normals)
    files = [
        ("10_schemes.sql", schemes_sql() + ["COMMIT;"]),
        ("20_crops.sql", crops_sql() + ["COMMIT;"]),
        ("30_soils.sql", soils_sql() + ["COMMIT;"]),
        ("40_stations.sql", stations_sql(series, normals) + ["COMMIT;"]),
        ("50_locations.sql", locations_sql(series) + ["COMMIT;"]),
        ("60_calendars.sql", calendars_sql() + ["COMMIT;"]),
        ("70_standard_tables.sql", standard_tables_sql() + ["COMMIT;"]),
    ]
    for index, station in enumerate(design.STATIONS, start=1):
        files.append((f"80_weather_{index}_{station.code}.sql", daily_weather_sql(station, series[station.code])))
    files.append(("90_weather_hourly.sql", hourly_weather_sql(series)))
    for name, lines in files:
        write(folder, name, lines)
    for station in design.STATIONS:
        temperature, precipitation = annual_figures(series[station.code])
        n = normals[station.code]
        print(f"{station.code:11s} T {temperature:5.1f} (normal {n.annual_mean_temperature():5.1f})  "
              f"P {precipitation:5d} (normal {n.annual_precipitation():5.0f})")


if __name__ == "__main__":
    main(sys.argv)
