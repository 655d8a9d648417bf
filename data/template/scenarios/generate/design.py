"""The project's own set of standard scenarios: locations, soils, crops,
calendars and the soil-exposure crop table. The reasoning behind the
figures is in data/template/README.md."""

import collections
import datetime

Station = collections.namedtuple(
    "Station", "code name country latitude longitude altitude krs tsd seed climate")

# Nine locations from cool-wet to warm-dry. krs: Hargreaves-Samani radiation
# coefficient, set per station so that the mean global radiation comes close to
# the station's climate statistics (cloudy maritime stations need less than the
# textbook 0.16-0.19); tsd: spread of the daily temperature anomalies (small
# near the sea, large inland).
STATIONS = [
    Station("Cork", "Cork", "Ireland", 51.85, -8.49, 150.0, 0.155, 1.8, 4101, "cool, wet, maritime"),
    Station("Uppsala", "Uppsala", "Sweden", 59.86, 17.64, 25.0, 0.155, 3.2, 4102, "cold winters, dry"),
    Station("DeBilt", "De Bilt", "Netherlands", 52.10, 5.18, 2.0, 0.145, 2.4, 4103, "temperate, maritime"),
    Station("Poznan", "Poznan", "Poland", 52.42, 16.83, 85.0, 0.145, 3.0, 4104, "continental, dry"),
    Station("Graz", "Graz", "Austria", 47.07, 15.44, 340.0, 0.155, 2.8, 4105, "continental, wet summers"),
    Station("Rennes", "Rennes", "France", 48.07, -1.73, 36.0, 0.16, 2.2, 4106, "mild, Atlantic"),
    Station("Szeged", "Szeged", "Hungary", 46.25, 20.10, 82.0, 0.16, 3.0, 4107, "warm, continental, dry"),
    Station("Valladolid", "Valladolid", "Spain", 41.65, -4.72, 735.0, 0.16, 2.6, 4108,
            "dry plateau, hot summers"),
    Station("Badajoz", "Badajoz", "Spain", 38.88, -6.83, 185.0, 0.16, 2.4, 4109, "warm, dry, Mediterranean"),
]

# Daily weather covers the longest simulation period of the repeat intervals
# (three-year interval: six warm-up years and twenty cycles); groundwater-level
# series reach one step beyond.
WEATHER_FIRST = datetime.date(1901, 1, 1)
WEATHER_LAST = datetime.date(1966, 12, 31)
GRWLEV_LAST = datetime.date(1967, 1, 1)

# Stations that also carry one year of hourly weather.
HOURLY_STATIONS = ["DeBilt", "Badajoz"]
HOURLY_YEAR = 1901

# Horizons: (thickness m, compartments, sand %, silt %, clay %, organic matter %, pH).
PROFILES = {
    "Cork": ("Brown earth, loam", [
        (0.30, 12, 40, 40, 20, 4.5, 5.8), (0.30, 6, 42, 38, 20, 1.5, 6.0),
        (0.60, 6, 45, 37, 18, 0.5, 6.2), (1.30, 13, 45, 37, 18, 0.2, 6.3)]),
    "Uppsala": ("Clay loam on glacial clay", [
        (0.25, 10, 25, 40, 35, 3.5, 6.5), (0.35, 7, 20, 40, 40, 1.0, 6.8),
        (0.90, 9, 15, 40, 45, 0.4, 7.2), (1.00, 10, 15, 40, 45, 0.2, 7.5)]),
    "DeBilt": ("Podzol, cover sand", [
        (0.30, 12, 88, 8, 4, 4.0, 5.0), (0.20, 4, 90, 7, 3, 1.5, 5.2),
        (0.50, 10, 93, 5, 2, 0.3, 5.4), (1.00, 10, 94, 4, 2, 0.1, 5.6)]),
    "Poznan": ("Luvisol, loamy sand over sandy loam", [
        (0.30, 12, 75, 17, 8, 1.8, 6.2), (0.20, 4, 72, 18, 10, 0.6, 6.3),
        (0.50, 10, 65, 20, 15, 0.3, 6.6), (1.00, 10, 80, 12, 8, 0.1, 7.0)]),
    "Graz": ("Alluvial cambisol, silt loam", [
        (0.30, 12, 20, 60, 20, 2.8, 6.8), (0.30, 6, 18, 62, 20, 1.2, 7.0),
        (0.40, 8, 22, 58, 20, 0.5, 7.2), (1.00, 10, 50, 38, 12, 0.2, 7.4)]),
    "Rennes": ("Luvisol on loess, silt loam", [
        (0.30, 12, 15, 68, 17, 2.2, 6.3), (0.25, 5, 13, 65, 22, 0.8, 6.5),
        (0.45, 9, 12, 62, 26, 0.4, 6.7), (1.00, 10, 20, 55, 25, 0.2, 6.8)]),
    "Szeged": ("Chernozem, silty clay loam", [
        (0.30, 12, 15, 55, 30, 3.5, 7.5), (0.30, 6, 14, 55, 31, 2.0, 7.8),
        (0.40, 8, 16, 58, 26, 0.8, 8.0), (1.50, 15, 20, 60, 20, 0.3, 8.2)]),
    "Valladolid": ("Calcareous cambisol, sandy loam", [
        (0.30, 12, 60, 25, 15, 1.2, 7.8), (0.30, 6, 58, 25, 17, 0.6, 8.0),
        (0.60, 12, 55, 27, 18, 0.3, 8.2), (0.80, 8, 65, 22, 13, 0.1, 8.3)]),
    "Badajoz": ("Fluvisol, loamy sand", [
        (0.30, 12, 78, 14, 8, 1.0, 6.5), (0.30, 6, 76, 14, 10, 0.5, 6.7),
        (0.40, 8, 72, 15, 13, 0.3, 6.9), (1.00, 10, 80, 12, 8, 0.1, 7.0)]),
}

# Lower boundaries of the standard locations.
GRWLEV_SERIES = {  # mean level (cm), seasonal amplitude (cm), noise (cm), seed
    "Cork": (-200.0, 60.0, 12.0, 5101),
    "DeBilt": (-120.0, 40.0, 10.0, 5103),
}
FLUX_SINE = {"Graz": (-0.25, 0.10, "1 Mar")}  # mean and amplitude (m a-1), day of maximum
FLUX_HEAD = {"Szeged": (-0.010, -1.6)}  # coefficient (m d-1) and exponent (m-1)
FREE_DRAIN_LEVEL = -1000.0  # initial groundwater level (cm) where the water table lies deep
DRAINAGE = {"DeBilt": dict(RSTDRA=300.0, DISTDRA=100.0, RSTINF=300.0, ZDRA=1.2, OPTDRAINAGETYPECODE="Channel")}

# Crops: name, Feddes limits h1..h4 (cm), canopy resistance (s m-1), extinction
# coefficients (diffuse, direct), interception constant (cm), temperature sums
# (start, emergence-anthesis, anthesis-maturity), tensiometer depth (m), stem
# cover fraction, root shape, development stages (DVS, LAI, crop factor, root
# depth m, height m).
Crop = collections.namedtuple(
    "Crop", "code name hlim rst ext cofint temsum ztens stems roots stages permanent")

ROOTS = {
    "shallow": [(0.0, 1.0), (0.3, 1.0), (1.0, 0.1)],
    "deep": [(0.0, 1.0), (0.5, 0.8), (1.0, 0.2)],
    "tree": [(0.0, 0.6), (0.2, 1.0), (0.6, 0.7), (1.0, 0.1)],
}

CROPS = [
    Crop("WinterCereals", "Winter cereals", (-10, -25, -500, -900, -16000), 70, (0.60, 0.75), 0.025,
         (0, 1100, 900), 0.2, 0.0, "deep",
         [(0, 0.0, 1.0, 0.05, 0.05), (0.5, 1.5, 1.0, 0.40, 0.30), (1, 5.0, 1.1, 1.00, 0.90), (2, 2.0, 0.8, 1.00, 0.90)],
         False),
    Crop("SpringCereals", "Spring cereals", (-10, -25, -500, -900, -16000), 70, (0.60, 0.75), 0.025,
         (0, 900, 700), 0.2, 0.0, "deep",
         [(0, 0.0, 1.0, 0.05, 0.05), (0.5, 2.0, 1.0, 0.40, 0.35), (1, 4.5, 1.1, 0.80, 0.80), (2, 1.5, 0.8, 0.80, 0.80)],
         False),
    Crop("Maize", "Maize", (-15, -30, -325, -600, -8000), 70, (0.65, 0.80), 0.025, (0, 900, 800), 0.25, 0.0,
         "deep",
         [(0, 0.0, 1.0, 0.05, 0.05), (0.5, 2.0, 1.0, 0.50, 1.00), (1, 4.5, 1.15, 1.00, 2.50), (2, 3.0, 0.9, 1.00, 2.50)],
         False),
    Crop("Potatoes", "Potatoes", (-10, -25, -320, -600, -16000), 70, (0.60, 0.75), 0.025, (0, 600, 800), 0.2, 0.0,
         "shallow",
         [(0, 0.0, 1.0, 0.05, 0.05), (0.5, 2.0, 1.0, 0.30, 0.40), (1, 4.0, 1.1, 0.60, 0.60), (2, 1.5, 0.8, 0.60, 0.50)],
         False),
    Crop("SugarBeet", "Sugar beet", (-10, -25, -320, -600, -16000), 70, (0.60, 0.75), 0.025, (0, 1000, 1000), 0.25,
         0.0, "deep",
         [(0, 0.0, 1.0, 0.05, 0.02), (0.5, 2.0, 1.0, 0.50, 0.30), (1, 5.0, 1.1, 1.00, 0.50), (2, 3.5, 1.0, 1.00, 0.50)],
         False),
    Crop("WinterRape", "Winter oilseed rape", (-10, -25, -500, -900, -16000), 70, (0.60, 0.75), 0.025,
         (0, 1000, 700), 0.2, 0.0, "deep",
         [(0, 0.0, 1.0, 0.05, 0.05), (0.5, 1.5, 1.0, 0.40, 0.30), (1, 4.5, 1.1, 1.00, 1.40), (2, 2.0, 0.8, 1.00, 1.40)],
         False),
    Crop("Grass", "Grassland", (-10, -25, -200, -800, -8000), 70, (0.60, 0.75), 0.025, (0, 0, 0), 0.15, 0.0,
         "shallow",
         [(0, 2.0, 1.0, 0.40, 0.10), (1, 3.0, 1.0, 0.40, 0.15), (2, 2.0, 1.0, 0.40, 0.10)],
         True),
    Crop("Vines", "Vines", (-10, -25, -600, -1000, -16000), 100, (0.50, 0.60), 0.020, (0, 0, 0), 0.3, 0.05, "tree",
         [(0, 0.1, 1.0, 1.20, 1.50), (0.5, 1.5, 1.0, 1.20, 1.60), (1, 2.5, 1.0, 1.20, 1.80), (2, 0.5, 0.8, 1.20, 1.80)],
         True),
    Crop("Apples", "Apple orchard", (-10, -25, -600, -1000, -16000), 100, (0.60, 0.70), 0.025, (0, 0, 0), 0.3, 0.05,
         "tree",
         [(0, 0.5, 1.0, 1.00, 3.00), (0.5, 2.5, 1.0, 1.00, 3.00), (1, 4.0, 1.1, 1.00, 3.00), (2, 1.0, 0.9, 1.00, 3.00)],
         True),
    Crop("Beans", "Field beans", (-10, -25, -750, -1000, -8000), 70, (0.60, 0.75), 0.025, (0, 700, 600), 0.2, 0.0,
         "shallow",
         [(0, 0.0, 1.0, 0.05, 0.05), (0.5, 1.5, 1.0, 0.30, 0.30), (1, 3.5, 1.1, 0.60, 0.60), (2, 1.5, 0.9, 0.60, 0.60)],
         False),
    Crop("Cabbage", "Cabbage", (-10, -25, -600, -700, -8000), 70, (0.60, 0.75), 0.025, (0, 700, 500), 0.15, 0.0,
         "shallow",
         [(0, 0.0, 1.0, 0.05, 0.05), (0.5, 1.5, 1.0, 0.25, 0.20), (1, 3.0, 1.05, 0.50, 0.40), (2, 3.0, 1.0, 0.50, 0.40)],
         False),
    Crop("Carrots", "Carrots", (-10, -30, -550, -650, -8000), 70, (0.60, 0.75), 0.025, (0, 800, 600), 0.15, 0.0,
         "shallow",
         [(0, 0.0, 1.0, 0.05, 0.05), (0.5, 1.0, 1.0, 0.30, 0.20), (1, 3.0, 1.05, 0.60, 0.30), (2, 2.5, 1.0, 0.60, 0.30)],
         False),
]

# Reference crop seasons (De Bilt): emergence, harvest; a harvest before the
# emergence falls in the next year. Two seasons for the vegetables that give
# two harvests a year in the south.
SEASONS = {
    "WinterCereals": [("25 Oct", "5 Aug")],
    "SpringCereals": [("10 Apr", "15 Aug")],
    "Maize": [("10 May", "5 Oct")],
    "Potatoes": [("15 May", "20 Sep")],
    "SugarBeet": [("20 Apr", "15 Oct")],
    "WinterRape": [("10 Sep", "20 Jul")],
    "Grass": [("1 Jan", "31 Dec")],
    "Vines": [("15 Apr", "31 Oct")],
    "Apples": [("10 Apr", "31 Oct")],
    "Beans": [("15 May", "20 Aug")],
    "Cabbage": [("1 May", "15 Aug")],
    "Carrots": [("5 May", "1 Oct")],
}
DOUBLE_SEASONS = {
    "Beans": [("1 Mar", "20 May"), ("15 Jul", "5 Oct")],
    "Cabbage": [("1 Mar", "31 May"), ("1 Aug", "30 Oct")],
    "Carrots": [("10 Feb", "15 May"), ("15 Aug", "30 Nov")],
}

# Shift of the seasons against De Bilt (days): spring emergence, harvest,
# autumn sowing; the leaf area of rain-fed crops on dry sites is reduced.
Climate = collections.namedtuple("Climate", "spring harvest autumn lai_rainfed double_season")
CLIMATES = {
    "Cork": Climate(5, 10, 0, 1.0, False),
    "Uppsala": Climate(25, 15, -20, 1.0, False),
    "DeBilt": Climate(0, 0, 0, 1.0, False),
    "Poznan": Climate(5, 0, -10, 0.9, False),
    "Graz": Climate(-5, -5, 0, 1.0, False),
    "Rennes": Climate(-10, -5, 5, 1.0, False),
    "Szeged": Climate(-12, -12, 5, 0.85, False),
    "Valladolid": Climate(-15, -15, 15, 0.75, True),
    "Badajoz": Climate(-30, -30, 25, 0.7, True),
}

# Which crop is grown where, with its irrigation: "No" (rain-fed) or an
# automatic irrigation scheme. Order of the columns as STATIONS.
R, A, F, X = "No", "SPRINKLER_AUTO", "SURFACE_AUTO", None
CROP_LOCATIONS = {
    #                Cork Upps DeBi Pozn Graz Renn Szeg Vall Bada
    "WinterCereals": [R, R, R, R, R, R, R, R, R],
    "SpringCereals": [R, R, R, R, R, R, R, R, X],
    "Maize": [R, R, R, R, R, R, R, A, A],
    "Potatoes": [R, R, R, R, R, R, R, A, A],
    "SugarBeet": [X, R, R, R, R, R, R, A, X],
    "WinterRape": [R, R, R, R, R, R, R, R, X],
    "Grass": [R, R, R, R, R, R, R, R, X],
    "Vines": [X, X, X, X, R, X, R, R, R],
    "Apples": [R, R, R, R, R, R, R, F, F],
    "Beans": [R, R, R, R, R, R, R, A, A],
    "Cabbage": [R, R, R, R, R, R, R, A, A],
    "Carrots": [R, R, R, R, R, R, R, A, A],
}

IRRIGATION_SCHEMES = [
    # code, type, description
    ("SPRINKLER_AUTO", "SPRINKLER_AUTO", "Automatic sprinkler irrigation when the soil dries out"),
    ("SURFACE_AUTO", "SURFACE_AUTO", "Automatic surface irrigation when the soil dries out"),
    ("SPRINKLER_WEEKLY", "SPRINKLER_WEEKLY", "Weekly sprinkler irrigation during the crop season"),
    ("SURFACE_WEEKLY", "SURFACE_WEEKLY", "Weekly surface irrigation during the crop season"),
]
IRRIGATION_TYPES = [
    ("SPRINKLER_AUTO", "Sprinkler irrigation, amounts and dates chosen by the kernel"),
    ("SURFACE_AUTO", "Surface irrigation, amounts and dates chosen by the kernel"),
    ("SPRINKLER_WEEKLY", "Sprinkler irrigation once a week, amounts chosen by the kernel"),
    ("SURFACE_WEEKLY", "Surface irrigation once a week, amounts chosen by the kernel"),
]
AUTO_IRRIGATION_HEAD = -500.0  # critical pressure head (cm) for automatic irrigation
IRRIGATION_THRESHOLD = 15.0  # mm

# Soil exposure. Zones and their meteo codes (each a standard station whose
# crop calendars the soil-exposure runs share): arable crops and permanent crops.
ZONES = {
    "North": dict(prefix="N", annual="Uppsala", permanent="Uppsala"),
    "Centre": dict(prefix="C", annual="DeBilt", permanent="Graz"),
    "South": dict(prefix="S", annual="Valladolid", permanent="Badajoz"),
}

# TERVAS crop number: name, crop per zone (North, Centre, South; "NOCROP" for
# bare soil), aggregate crop group, annual or permanent, organic-matter profile
# option, irrigation per zone.
TervasCrop = collections.namedtuple("TervasCrop", "nr name crops group kind optomprf irrigation")
NOCROP = "NOCROP"
TERVAS_CROPS = [
    TervasCrop(1, "Winter cereals", ("WinterCereals",) * 3, "CEREALS_WINTER", "Annual", "No", ("No", "No", "No")),
    TervasCrop(2, "Spring cereals", ("SpringCereals",) * 3, "CEREALS_SPRING", "Annual", "No", ("No", "No", "No")),
    TervasCrop(3, "Maize", ("Maize",) * 3, "MAIZE", "Annual", "No", ("No", "No", "Sprinkler")),
    TervasCrop(4, "Potatoes", ("Potatoes",) * 3, "ROOTS_POTATO", "Annual", "MechCult", ("No", "No", "Sprinkler")),
    TervasCrop(5, "Sugar beet", ("SugarBeet",) * 3, "ROOTS_BEET", "Annual", "No", ("No", "No", "Sprinkler")),
    TervasCrop(6, "Oilseed rape", ("WinterRape",) * 3, "OILSEEDS", "Annual", "No", ("No", "No", "No")),
    TervasCrop(7, "Leafy vegetables", ("Cabbage",) * 3, "VEGETABLES_LEAF", "Annual", "MechCult",
               ("No", "Sprinkler", "Sprinkler")),
    TervasCrop(8, "Root vegetables", ("Carrots",) * 3, "VEGETABLES_ROOT", "Annual", "MechCult",
               ("No", "Sprinkler", "Sprinkler")),
    TervasCrop(9, "Legumes", ("Beans",) * 3, "PULSES", "Annual", "No", ("No", "No", "No")),
    TervasCrop(10, "Grassland", ("Grass",) * 3, "GRASSLAND", "Permanent", "NoMechCult", ("No", "No", "No")),
    TervasCrop(11, "Bare soil", (NOCROP,) * 3, "FALLOW", "Annual", "No", ("No", "No", "No")),
    TervasCrop(12, "Vineyards", (NOCROP, "Vines", "Vines"), "VINEYARDS", "Permanent", "NoMechCult",
               ("No", "No", "No")),
    TervasCrop(13, "Orchards", ("Apples",) * 3, "FRUIT_TREES", "Permanent", "NoMechCult",
               ("No", "No", "Surface")),
]

# Grassland in the south is kept on the plateau station, which has it.
PERMANENT_ON_ANNUAL_STATION = {"Grass"}

# The six soil types of the soil-exposure assessments: code, name, texture
# (sand, silt, clay %), organic matter % of the top horizon, pH.
T3A_SOILS = [
    ("CRS", "Coarse", (82, 12, 6), 2.0, 6.0),
    ("MD", "Medium", (40, 40, 20), 2.5, 6.5),
    ("MDF", "MediumFine", (10, 70, 20), 2.5, 6.5),
    ("FN", "Fine", (20, 35, 45), 3.0, 7.0),
    ("VFN", "VeryFine", (10, 25, 65), 3.5, 7.0),
    ("OG", "Organic", (30, 40, 30), 30.0, 5.0),
]
# Horizons of every soil-exposure profile (cm): fine near the surface, where
# the exposure is assessed; whole centimetres so tops and bottoms round exactly.
T3A_BOUNDARIES = [0, 1, 2, 5, 10, 20, 30, 50, 100, 200]
T3A_COMPARTMENTS = [1, 1, 3, 5, 5, 5, 10, 10, 10]  # per horizon: 1 cm near the top, 10 cm deep down
T3A_FREE_DRAIN_LEVEL = -1000.0

# Organic matter relative to the top horizon. Single ploughing (option "No")
# mixes 0-20 cm and leaves a transition to 30 cm; repeated cultivation
# ("MechCult") mixes 0-30 cm; without tillage ("NoMechCult") organic matter
# accumulates at the surface.
OM_SINGLE = [(0, 20, 1.0), (20, 30, 0.9), (30, 50, 0.5), (50, 100, 0.25), (100, 200, 0.1)]
OM_MECHCULT = [(0, 30, 1.0), (30, 50, 0.5), (50, 100, 0.25), (100, 200, 0.1)]
OM_NOMECHCULT = [(0, 5, 1.0), (5, 10, 0.8), (10, 20, 0.6), (20, 30, 0.5), (30, 50, 0.4), (50, 100, 0.25),
                 (100, 200, 0.1)]
OVERRIDE_TYPES = ["AppSolSur", "AppCrpUsr", "AppSolInj"]
MAX_ZINC = 50  # cm; the transfer file allows incorporation down to 0.5 m

# Tillage schemes besides "No" and "EMG_30", which the template ships already.
TILLAGES_RELATIVE = {
    "SINGLE": ("One ploughing to 0.25 m, 14 days before emergence", [("Emg", -14, 0.25)]),
    "MULTIPLE": ("Ploughing, seedbed preparation and stubble cultivation",
                 [("Emg", -30, 0.25), ("Emg", -7, 0.10), ("Har", 10, 0.10)]),
}
FALLOW_TILLAGE = ("SINGLE_FALLOW", "Bare soil, one ploughing to 0.25 m on 1 October each year", (10, 1), 0.25)

APPLICATION_SCHEMES = [
    # code, description, [(crop number, event, days, type, dosage kg ha-1, parameter)]
    ("SOIL_EMG-1", "1 kg/ha on the soil surface, 1 day before emergence", [(1, "Emg", -1, "AppSolSur", 1.0, 0.0)]),
    ("CROP_EMG30", "1 kg/ha on the crop, 30 days after emergence", [(1, "Emg", 30, "AppCrpLai", 1.0, 0.0)]),
]

# The substance the groundwater wizard proposes first: none yet (the wizard
# then selects the library's first substance).
NO_SUBSTANCE_GUID = "{00000000-0000-0000-0000-000000000000}"
TRAXO_REPEAT_INTERVAL = "1"
TRAXO_REPEAT_INTERVALS = [("1", "Every year"), ("2", "Every second year"), ("3", "Every third year")]
