"""Crops, root densities and the crop calendars of every crop at every location where it grows."""

import datetime

import design
from sqltext import header, insert


MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
REFERENCE_YEAR = 2001  # a year without 29 February, as the day-in-year table


def day_of_year(text):
    day, month = text.split()
    return datetime.date(REFERENCE_YEAR, MONTHS.index(month) + 1, int(day)).timetuple().tm_yday


def day_text(doy):
    date = datetime.date(REFERENCE_YEAR, 1, 1) + datetime.timedelta(days=(doy - 1) % 365)
    return f"{date.day} {MONTHS[date.month - 1]}"


def crops_sql():
    out = header("Standard crops and their root density profiles.")
    for crop in design.CROPS:
        h1, h2, h3u, h3l, h4 = crop.hlim
        out.append(insert("CROPS", {
            "CROPCODE": crop.code, "NAME": crop.name, "COFEXTRAD": crop.ext[0], "COFEXTDIR": crop.ext[1],
            "COFINTCRP": crop.cofint, "HLIM1": float(h1), "HLIM2": float(h2), "HLIM3U": float(h3u),
            "HLIM3L": float(h3l), "HLIM4": float(h4), "RSTEVPCRP": float(crop.rst), "ZTENSIOMETER": crop.ztens,
            "FRACOVSTM": crop.stems, "TEMSUMSTA": float(crop.temsum[0]), "TEMSUMEMGANT": float(crop.temsum[1]),
            "TEMSUMANTMAT": float(crop.temsum[2]), "WIZARDSELECTED": 0, "LOCKED": "Yes"}))
        for depth, density in design.ROOTS[crop.roots]:
            out.append(insert("CROPROOTDENSITIES", {"CROPCODE": crop.code, "RELATIVEDEPTH": depth,
                                                    "ROOTDENSITY": density}))
    return out


def seasons_at(crop, location):
    climate = design.CLIMATES[location]
    if climate.double_season and crop.code in design.DOUBLE_SEASONS:
        return design.DOUBLE_SEASONS[crop.code]
    result = []
    for emergence, harvest in design.SEASONS[crop.code]:
        if crop.code == "Grass":
            result.append((emergence, harvest))
            continue
        e, h = day_of_year(emergence), day_of_year(harvest)
        winter_sown = h < e
        e += climate.autumn if winter_sown else climate.spring
        h += climate.harvest
        result.append((day_text(e), day_text(h)))
    return result


def calendar_code(location, crop_code):
    return f"{location}-{crop_code}"


def calendars_sql():
    out = header("Crop calendars of every standard crop at every location where it is grown.")
    crops = {c.code: c for c in design.CROPS}
    entry_id = 0
    for column, station in enumerate(design.STATIONS):
        for crop_code, places in design.CROP_LOCATIONS.items():
            irrigation = places[column]
            if irrigation is None:
                continue
            crop = crops[crop_code]
            code = calendar_code(station.code, crop_code)
            out.append(insert("CULTIVATIONSEQUENCES", {
                "CULTIVATIONSEQUENCECODE": code, "NAME": f"{crop.name} at {station.name}", "REPEATCROPS": "Yes",
                "OPTLENCRP": "Fixed", "LOCKED": "Yes"}))
            lai_factor = 1.0 if irrigation != "No" else design.CLIMATES[station.code].lai_rainfed
            for number, (emergence, harvest) in enumerate(seasons_at(crop, station.code), start=1):
                entry_id += 1
                offset = 1 if day_of_year(harvest) < day_of_year(emergence) else 0
                out.append(insert("CULTIVATIONSEQUENCEXCROPSA", {
                    "CULTIVATIONSEQUENCECODE": code, "CULTIVATIONSEQNO": number,
                    "CULTIVATIONSEQUENCEXCROPID": entry_id, "CROPCODE": crop_code,
                    "EMERGENCEDATEINYEAR": emergence, "EMERGENCEYEAROFFSET": 0,
                    "HARVESTDATEINYEAR": harvest, "HARVESTYEAROFFSET": offset,
                    "IRGEARLIESTDATEINYEAR": emergence, "IRGEARLIESTYEAROFFSET": 0,
                    "IRGLATESTDATEINYEAR": harvest, "IRGLATESTYEAROFFSET": offset,
                    "PREHEAIRRSTA": design.AUTO_IRRIGATION_HEAD, "IRGTHRESHOLD": design.IRRIGATION_THRESHOLD,
                    "LOCKED": "Yes"}))
                for stage, lai, factor, root, height in crop.stages:
                    out.append(insert("CULTIVATIONSEQUENCEXCROPSB", {
                        "CULTIVATIONSEQUENCEXCROPID": entry_id, "DEVELOPMENTSTAGE": float(stage),
                        "LAI": round(lai * lai_factor, 2), "FACCRP": factor, "ZROOT": root, "HEIGHTCRP": height}))
    return out
