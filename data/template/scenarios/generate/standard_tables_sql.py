"""Standard combinations of the groundwater wizard, the soil-exposure crop table and the
organic-matter overrides."""

import design
from crops_sql import calendar_code
from locations_sql import zone_station
from soils_sql import mixed_scale, t3a_scale
from sqltext import header, insert


def standard_tables_sql():
    out = header("Standard combinations of the groundwater wizard and the soil-exposure crop table.")
    for column, station in enumerate(design.STATIONS):
        for crop_code, places in design.CROP_LOCATIONS.items():
            if places[column] is not None:
                out.append(insert("TRAXOCROPSXLOCATIONS", {
                    "CROPCODE": crop_code, "LOCATIONCODE": station.code,
                    "CULTIVATIONSEQUENCECODE": calendar_code(station.code, crop_code),
                    "IRRIGATIONSCHEMECODE": places[column]}))
    for crop in design.TERVAS_CROPS:
        row = {"NR": crop.nr, "TERVAS_CROP": crop.name}
        for zone, crop_code in zip(("NORTH", "CENTRE", "SOUTH"), crop.crops):
            row[f"{zone}_TRAXO_CROP"] = crop_code
        row.update({"CAPRI_CROP": crop.group, "TYPEOFEXASS": crop.kind, "OPTOMPRF": crop.optomprf})
        mets = [zone_station(zone, crop, crop_code) for zone, crop_code in zip(design.ZONES, crop.crops)]
        for zone, met in zip(("NORTH", "CENTRE", "SOUTH"), mets):
            row[f"{zone}_MET"] = met
        # The crop parameter code names the station whose calendar the crop uses.
        for zone, met in zip(("NORTH", "CENTRE", "SOUTH"), mets):
            row[f"{zone}_CROP"] = met
        for zone, irrigation in zip(("NORTH", "CENTRE", "SOUTH"), crop.irrigation):
            row[f"{zone}_IRR"] = irrigation
        out.append(insert("TERVASCROPSSPECIFICATION", row))
    bounds = design.T3A_BOUNDARIES
    for option, profile in (("MechCult", design.OM_MECHCULT), ("NoMechCult", design.OM_NOMECHCULT)):
        for top, bottom in zip(bounds, bounds[1:]):
            for kind in design.OVERRIDE_TYPES:
                out.append(insert("TERVASSCAFACOMOVERRIDES", {
                    "SOILDEPTHTOP": top, "SOILDEPTHBOTTOM": bottom, "APPLICATIONTYPECODE": kind,
                    "OPTOMPRF": option, "ZINC": -99, "SCAFACOM": t3a_scale(profile, top, bottom)}))
            for zinc in range(0, design.MAX_ZINC + 1):
                out.append(insert("TERVASSCAFACOMOVERRIDES", {
                    "SOILDEPTHTOP": top, "SOILDEPTHBOTTOM": bottom, "APPLICATIONTYPECODE": "AppSolTil",
                    "OPTOMPRF": option, "ZINC": zinc, "SCAFACOM": round(mixed_scale(profile, top, bottom, zinc), 4)}))
    return out
