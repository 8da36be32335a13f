// Stand-in for the direct liquid-vapour solver of the numerical core until
// it is available: the coexistence point from the saturation correlations,
// with the same signature.  Removed once the core has LiquidVapourAt.
#pragma once

#include "Globals.h"

namespace StandIn {

struct Coexistence {
    bool found = false;
    double T = 0, P = 0, VLiquid = 0, VVapour = 0;
    int iterations = 0;
};

inline Coexistence LiquidVapourAt(double T)
{
    Coexistence c;
    if (!(T >= 273.16 && T < 647.126))
        return c;
    c.T = T;
    c.P = Globals::SaturationP(T);
    c.VLiquid = Globals::SaturationV(1, T);
    c.VVapour = Globals::SaturationV(0, T);
    c.found = c.P > 0 && c.VLiquid > 0 && c.VVapour > c.VLiquid;
    return c;
}

} // namespace StandIn
