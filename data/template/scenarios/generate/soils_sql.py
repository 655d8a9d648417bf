"""Soil building blocks and profiles of the standard locations and of the soil-exposure soil types,
and the organic-matter factors of the soil-exposure horizons."""

import design
from soils import ORGANIC, Block
from sqltext import header, insert


def transformation_factor(mid_depth):
    """Relative transformation rate: full in the plough layer, less below."""
    if mid_depth <= 0.3:
        return 1.0
    if mid_depth <= 0.6:
        return 0.5
    if mid_depth <= 1.0:
        return 0.3
    return 0.0


def evaporation_coefficient(clay_percent):
    """Soil-evaporation reduction parameter (cm1/2): larger for finer soils."""
    if clay_percent < 10:
        return 0.54
    if clay_percent < 25:
        return 0.63
    return 0.79


def tortuosity_rows(code):
    return [
        insert("SOILTORTCURRIE", {"SOILPROFILECODE": code, "COFDIFGASCUR": 2.5, "EXPDIFGASCUR": 3.0,
                                  "COFDIFLIQCUR": 2.5, "EXPDIFLIQCUR": 3.0}),
        insert("SOILTORTMILLQUIRK", {"SOILPROFILECODE": code, "EXPDIFLIQMILNOM": 2.0, "EXPDIFLIQMILDEN": 0.6667,
                                     "EXPDIFGASMILNOM": 2.0, "EXPDIFGASMILDEN": 0.6667}),
        insert("SOILTORTTROEH", {"SOILPROFILECODE": code, "COFDIFGASTRO": 0.5, "EXPDIFGASTRO": 1.5,
                                 "COFDIFLIQTRO": 0.5, "EXPDIFLIQTRO": 1.5}),
    ]


def profile_sql(code, name, option_rho, horizons):
    """horizons: (block, thickness m, compartments, om scale factor)."""
    top_clay = horizons[0][0].clay * 100
    out = [insert("SOILPROFILES", {"SOILPROFILECODE": code, "NAME": name, "FACEVPSOL": 1.0,
                                   "COFREDEVP": evaporation_coefficient(top_clay),
                                   "TORTNAMECODE": "MillingtonQuirk", "OPTRHO": option_rho, "LOCKED": "Yes"})]
    depth = 0.0
    for number, (block, thickness, compartments, scale) in enumerate(horizons, start=1):
        out.append(insert("SOILPROFILESXSOILBUILDINGBLOCKS", {
            "SOILPROFILECODE": code, "HORIZONSEQNO": number, "SOILBUILDINGBLOCKCODE": block.code,
            "THICKNESS": thickness, "COMPARTMENTCNT": compartments, "LENDISLIQ": 0.05,
            "FACZTRA": transformation_factor(depth + thickness / 2), "FACZSOR": 1.0,
            "SCAFACOM": round(scale, 3)}))
        depth += thickness
    return out + tortuosity_rows(code)


def t3a_scale(profile, top, bottom):
    for low, high, value in profile:
        if low <= top and bottom <= high:
            return value
    raise ValueError(f"no organic-matter factor for {top}-{bottom} cm")


def soils_sql():
    out = header("Soil building blocks and profiles of the standard locations and the soil-exposure soil types.")
    for code, (name, layers) in design.PROFILES.items():
        blocks, horizons = [], []
        for index, (thickness, compartments, sand, silt, clay, om, ph) in enumerate(layers, start=1):
            block = Block(f"{code}_H{index}", sand, silt, clay, om, ph, topsoil=index == 1)
            blocks.append(block)
            horizons.append((block, thickness, compartments, om / layers[0][5]))
        out += [insert("SOILBUILDINGBLOCKS", b.row()) for b in blocks]
        out += profile_sql(code, name, "Input", horizons)
    bounds = design.T3A_BOUNDARIES
    for soil, name, (sand, silt, clay), om, ph in design.T3A_SOILS:
        kind = ORGANIC if name == "Organic" else None
        top = Block(f"T3A_{soil}_TOP", sand, silt, clay, om, ph, topsoil=True, kind=kind)
        sub = Block(f"T3A_{soil}_SUB", sand, silt, clay, om * 0.25, ph, topsoil=False, kind=kind)
        out += [insert("SOILBUILDINGBLOCKS", top.row()), insert("SOILBUILDINGBLOCKS", sub.row())]
        horizons = []
        for low, high, compartments in zip(bounds, bounds[1:], design.T3A_COMPARTMENTS):
            thickness = (high - low) / 100.0
            block = top if high <= 30 else sub
            horizons.append((block, thickness, compartments, t3a_scale(design.OM_SINGLE, low, high)))
        out += profile_sql(f"T3A_{soil}", f"Soil exposure, {name.lower()} soil", "Calculate", horizons)
    return out


def mixed_scale(profile, top, bottom, zinc):
    """Organic-matter factor of horizon top-bottom (cm) after incorporation
    mixes the layer 0-zinc: the mixed part has the layer's mean."""
    def integral(a, b):
        return sum(max(0, min(b, high) - max(a, low)) * value for low, high, value in profile)
    if zinc <= 0 or top >= zinc:
        return t3a_scale(profile, top, bottom)
    mixed = integral(0, zinc) / zinc
    inside = min(bottom, zinc) - top
    return (mixed * inside + integral(min(bottom, zinc), bottom)) / (bottom - top)
