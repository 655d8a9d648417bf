"""Standard groundwater locations, soil-exposure locations and their lower boundaries."""

import datetime
import math
import random

import design
from sqltext import header, insert, stamp
from weather_sql import annual_figures


def groundwater_series(code):
    mean, amplitude, noise, seed = design.GRWLEV_SERIES[code]
    rng = random.Random(seed)
    rows, state, month = [], 0.0, 0
    date = design.WEATHER_FIRST
    while date <= design.GRWLEV_LAST:
        # Highest (least deep) at the end of winter.
        seasonal = amplitude * math.cos(2 * math.pi * (date.month - 2) / 12)
        state = 0.6 * state + noise * rng.gauss(0.0, 1.0)
        rows.append((date, round(min(mean + seasonal + state, -30.0), 1)))
        month += 1
        date = datetime.date(design.WEATHER_FIRST.year + month // 12, month % 12 + 1, 1)
    return rows


def lower_boundary_sql(code, level, series=None):
    """All five lower-boundary rows of a location, as the editor keeps them,
    with the designed values for the location's own option."""
    out = [insert("LOCATIONLBOGROUNDWATERS", {"LOCATIONCODE": code, "LOCKED": "Yes"})]
    for date, value in series or [(datetime.date(1900, 1, 1), level), (datetime.date(2099, 12, 31), level)]:
        out.append(insert("LOCATIONLBOGROUNDWATERTS", {"LOCATIONCODE": code, "MDATE": date, "GRWLEV": value}))
    average, amplitude, maximum = design.FLUX_SINE.get(code, (-0.25, 0.1, "1 Oct"))
    out.append(insert("LOCATIONLBOFLUXSINES", {"LOCATIONCODE": code, "FLVLIQLBOAVG": average,
                                               "FLVLIQLBOAMP": amplitude, "DATEINYRFLVLIQLBOMAX": maximum,
                                               "LOCKED": "Yes"}))
    coefficient, exponent = design.FLUX_HEAD.get(code, (-0.0112, -2.5))
    out.append(insert("LOCATIONLBOQHS", {"LOCATIONCODE": code, "COFFNCGRWLEV": coefficient,
                                         "EXPFNCGRWLEV": exponent, "LOCKED": "Yes"}))
    out.append(insert("LOCATIONLBODIRICHLETS", {"LOCATIONCODE": code, "LOCKED": "Yes"}))
    for date in (datetime.date(1900, 1, 1), datetime.date(2099, 12, 31)):
        out.append(insert("LOCATIONLBODIRICHLETTS", {"LOCATIONCODE": code, "MDATE": date, "MVALUE": -100.0}))
    out.append(insert("LOCATIONLBOHEADS", {"LOCATIONCODE": code, "OPTSHAPEGRWLEV": "ELLIPTIC", "HEADRABASE": -1.1,
                                           "RSTAQT": 500.0, "HEAAQFAVG": -1.4, "HEAAQFAMP": 0.2,
                                           "DATEINYRHEAAQFMAX": "1 Apr", "LOCKED": "Yes"}))
    if code in design.DRAINAGE:
        drainage = dict(design.DRAINAGE[code])
        row = {"LOCATIONCODE": code, "DRAINAGELEVEL": 1}
        row.update(drainage)
        row["ZSURWAT"] = drainage["ZDRA"]
        out.append(insert("DRAINAGES", row))
    return out


def location_row(code, name, station, soil, temperature, lbo, level, kind, drains):
    return stamp({
        "LOCATIONCODE": code, "NAME": name, "COUNTRY": station.country, "LONGITUDE": station.longitude,
        "LATITUDE": station.latitude, "ALTITUDE": station.altitude, "SOILPROFILECODE": soil,
        "METEOSTATIONCODE": station.code, "ZPNDMAX": 0.0, "TEMLBOSTA": temperature, "THIAIRBOULAY": 0.01,
        "LBONAMECODE": lbo, "TRAXOZGRWLEVSTA": level, "WIZARDSELECTED": 0, "LOCKED": "Yes",
        "OPTDRA": "Yes" if drains else "No", "LOCATIONTYPE": kind})


def t3a_locations():
    """Every location the soil-exposure wizard can derive from the soil-exposure crop table."""
    codes = {}
    for crop in design.TERVAS_CROPS:
        for zone, crop_code in zip(design.ZONES, crop.crops):
            met = zone_station(zone, crop, crop_code)
            form = "_PC" if crop.kind.upper() != "ANNUAL" else ""
            for soil, name, *_ in design.T3A_SOILS:
                code = f"{design.ZONES[zone]['prefix']}_{met}_{soil}{form}_T3A"
                codes[code] = (zone, met, soil, name, crop.kind)
    return codes


def zone_station(zone, crop, crop_code):
    if crop.kind == "Annual" or crop_code in design.PERMANENT_ON_ANNUAL_STATION:
        return design.ZONES[zone]["annual"]
    return design.ZONES[zone]["permanent"]


def locations_sql(series):
    out = header("Standard groundwater locations (LOCATIONTYPE 'TRAXO') and the soil-exposure locations "
                 "(LOCATIONTYPE 'T3A').")
    stations = {s.code: s for s in design.STATIONS}
    for station in design.STATIONS:
        code = station.code
        temperature = annual_figures(series[code])[0]
        gw = groundwater_series(code) if code in design.GRWLEV_SERIES else None
        if gw:
            lbo, level = "GrwLev", gw[0][1]
        elif code in design.FLUX_SINE:
            lbo, level = "Flux", -500.0
        elif code in design.FLUX_HEAD:
            lbo, level = "FncGrwLev", -300.0
        else:
            lbo, level = "FreeDrain", design.FREE_DRAIN_LEVEL
        out.append(insert("LOCATIONS", location_row(code, station.name, station, code, temperature, lbo, level,
                                                    "TRAXO", code in design.DRAINAGE)))
        out += lower_boundary_sql(code, level, gw)
    for code, (zone, met, soil, soil_name, kind) in sorted(t3a_locations().items()):
        station = stations[met]
        name = f"Soil exposure {zone}, {station.name}, {soil_name}, {'annual' if kind == 'Annual' else 'permanent'} crops"
        out.append(insert("LOCATIONS", location_row(code, name, station, f"T3A_{soil}",
                                                    annual_figures(series[met])[0], "FreeDrain",
                                                    design.T3A_FREE_DRAIN_LEVEL, "T3A", False)))
        out += lower_boundary_sql(code, design.T3A_FREE_DRAIN_LEVEL)
    return out
