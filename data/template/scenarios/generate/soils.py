"""Soil building blocks: bulk density and van Genuchten parameters from texture.

Bulk density: the organic and mineral parts mix by volume (organic matter
0.224 g cm-3), the mineral part being denser in sandy subsoils:
    rho_mineral = 1.70 - 0.006 clay% - 0.10 (topsoil)
    1 / rho     = om / 0.224 + (1 - om) / rho_mineral

Van Genuchten-Mualem parameters: the continuous pedotransfer functions of
Woesten, Lilly, Nemes and Le Bas (1999, Geoderma 90:169-185), fitted on the
European HYPRES data set, from clay%, silt%, organic matter%, bulk density and
the topsoil flag. Residual water content follows the HYPRES class averages:
0.025 for coarse soils (clay < 18 %, sand > 65 %), 0.010 otherwise. Alpha for
wetting is twice alpha for drying. Peat does not fit a texture function and
gets the class values of organic soils.
"""

import math

ORGANIC = "organic"


def bulk_density(clay, om, topsoil):
    """g cm-3 from clay (%), organic matter (%) and the topsoil flag."""
    mineral = 1.70 - 0.006 * clay - (0.10 if topsoil else 0.0)
    f = om / 100.0
    return 1.0 / (f / 0.224 + (1.0 - f) / mineral)


def van_genuchten(sand, silt, clay, om, rho, topsoil):
    """Returns thetasat, thetares, alpha (cm-1), n, ksat (cm d-1), l."""
    C, S, OM, D, T = clay, max(silt, 1.0), max(om, 0.1), rho, 1.0 if topsoil else 0.0
    theta_s = (0.7919 + 0.001691 * C - 0.29619 * D - 0.000001491 * S ** 2 + 0.0000821 * OM ** 2
               + 0.02427 / C + 0.01113 / S + 0.01472 * math.log(S) - 0.0000733 * OM * C
               - 0.000619 * D * C - 0.001183 * D * OM - 0.0001664 * T * S)
    a = (-14.96 + 0.03135 * C + 0.0351 * S + 0.646 * OM + 15.29 * D - 0.192 * T - 4.671 * D ** 2
         - 0.000781 * C ** 2 - 0.00687 * OM ** 2 + 0.0449 / OM + 0.0663 * math.log(S)
         + 0.1482 * math.log(OM) - 0.04546 * D * S - 0.4852 * D * OM + 0.00673 * T * C)
    n = (-25.23 - 0.02195 * C + 0.0074 * S - 0.1940 * OM + 45.5 * D - 7.24 * D ** 2
         + 0.0003658 * C ** 2 + 0.002885 * OM ** 2 - 12.81 / D - 0.1524 / S - 0.01958 / OM
         - 0.2876 * math.log(S) - 0.0709 * math.log(OM) - 44.6 * math.log(D) - 0.02264 * D * C
         + 0.0896 * D * OM + 0.00718 * T * C)
    l = (0.0202 + 0.0006193 * C ** 2 - 0.001136 * OM ** 2 - 0.2316 * math.log(OM) - 0.03544 * D * C
         + 0.00283 * D * S + 0.0488 * D * OM)
    k = (7.755 + 0.0352 * S + 0.93 * T - 0.976 * D ** 2 - 0.000484 * C ** 2 - 0.000322 * S ** 2
         + 0.001 / S - 0.0748 / OM - 0.643 * math.log(S) - 0.01398 * D * C - 0.1673 * D * OM
         + 0.02986 * T * C - 0.03305 * T * S)
    theta_r = 0.025 if clay < 18 and sand > 65 else 0.010
    return (theta_s, theta_r, math.exp(a), math.exp(n) + 1.0, math.exp(k),
            10.0 * (math.exp(l) - 1.0) / (math.exp(l) + 1.0))


class Block:
    """One soil building block as stored (fractions in kg kg-1, rho in kg m-3,
    ksat in m d-1)."""

    def __init__(self, code, sand, silt, clay, om, ph, topsoil, kind=None):
        self.code = code
        self.sand, self.silt, self.clay = sand / 100.0, silt / 100.0, clay / 100.0
        self.om = om / 100.0
        self.ph = ph
        if kind == ORGANIC:
            self.rho = 250.0
            self.thetasat, self.thetares, self.alpha, self.n, ksat_cm, self.l = \
                0.80, 0.0, 0.013, 1.25, 8.0, -1.0
        else:
            rho = bulk_density(clay, om, topsoil)
            self.rho = round(rho * 1000.0)
            self.thetasat, self.thetares, self.alpha, self.n, ksat_cm, self.l = \
                van_genuchten(sand, silt, clay, om, rho, topsoil)
        self.alphawet = 2.0 * self.alpha
        self.ksat = ksat_cm / 100.0

    def row(self):
        return {
            "SOILBUILDINGBLOCKCODE": self.code,
            "FRASAND": round(self.sand, 4), "FRASILT": round(self.silt, 4), "FRACLAY": round(self.clay, 4),
            "CNTOM": round(self.om, 4), "PH": float(self.ph), "RHO": float(self.rho),
            "THETASAT": round(self.thetasat, 3), "THETARES": round(self.thetares, 3),
            "ALPHA": round(self.alpha, 4), "ALPHAWET": round(self.alphawet, 4),
            "N": round(self.n, 3), "KSAT": round(self.ksat, 4), "L": round(self.l, 2),
            "LOCKED": "Yes",
        }
