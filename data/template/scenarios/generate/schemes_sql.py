"""Irrigation, tillage and application schemes, and the groundwater wizard's own tables."""

import datetime

import design
from sqltext import header, insert, insert_if_missing


def schemes_sql():
    out = header("Irrigation, tillage and application schemes; the wizards' standard tables.")
    for code, name in design.IRRIGATION_TYPES:
        out.append(insert_if_missing("IRRIGATIONTYPES", "IRRIGATIONTYPECODE",
                                     {"IRRIGATIONTYPECODE": code, "NAME": name, "LOCKED": "Yes"}))
    for code, kind, description in design.IRRIGATION_SCHEMES:
        out.append(insert("IRRIGATIONSCHEMES", {"IRRIGATIONSCHEMECODE": code, "DESCRIPTION": description,
                                                "IRRIGATIONTYPECODE": kind, "LOCKED": "Yes"}))
    for code, (description, rows) in design.TILLAGES_RELATIVE.items():
        out.append(insert("TILLAGESCHEMES", {"TILLAGESCHEMECODE": code, "DESCRIPTION": description, "LOCKED": "Yes"}))
        for event, days, depth in rows:
            out.append(insert("TILLAGESRELATIVE", {"TILLAGESCHEMECODE": code, "CROPEVENTCODE": event,
                                                   "DATERELATIVE": days, "DEPTH": depth}))
    code, description, (month, day), depth = design.FALLOW_TILLAGE
    out.append(insert("TILLAGESCHEMES", {"TILLAGESCHEMECODE": code, "DESCRIPTION": description, "LOCKED": "Yes"}))
    for year in range(design.WEATHER_FIRST.year, design.WEATHER_LAST.year + 1):
        out.append(insert("TILLAGESABSOLUTE", {"TILLAGESCHEMECODE": code,
                                               "MDATE": datetime.date(year, month, day), "DEPTH": depth}))
    for code, description, rows in design.APPLICATION_SCHEMES:
        out.append(insert("APPLICATIONSCHEMES", {"APPLICATIONSCHEMECODE": code, "DESCRIPTION": description,
                                                 "LOCKED": "Yes"}))
        for crop_nr, event, days, kind, dosage, parameter in rows:
            out.append(insert("APPLICATIONSRELATIVE", {
                "APPLICATIONSCHEMECODE": code, "CROPCALENDARSEQNO": crop_nr, "CROPEVENTCODE": event,
                "DATERELATIVE": days, "APPLICATIONTYPECODE": kind, "DOSAGE": dosage,
                "APPLICATIONPARAMETER": parameter}))
    for code, description in design.TRAXO_REPEAT_INTERVALS:
        out.append(insert("TRAXOOPTDELTIMEVTS", {"OPTDELTIMEVT": code, "DESCRIPTION": description}))
    out.append(insert("TRAXOOPTDELTIMEVT", {"OPTDELTIMEVT": design.TRAXO_REPEAT_INTERVAL}))
    out.append(insert("TRAXOSUBSTANCE", {"SUBSTANCEGUID": design.NO_SUBSTANCE_GUID}))
    return out
