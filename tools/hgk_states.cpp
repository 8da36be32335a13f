// Prints this program's values at the states named on standard input, one
// request a line, for comparison with another formulation:
//
//   state T P V0   ->  state T P V rho cp w
//       molar volume V (cm3/mol) solved at T (K) and P (MPa) from the first
//       approach V0, density rho (kg/m3), isobaric heat capacity cp
//       (kJ/(kg K)) and speed of sound w (m/s); V = 0 when the solver found
//       nothing.
//   sat T          ->  sat T Pcoex Pcurve
//       vapour pressure (MPa) at T (K) from the liquid-vapour equilibrium of
//       the equation, solved directly (0 outside the curve), and from the
//       saturation curve.
#include "Coexistence.h"
#include "Globals.h"

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

int main()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string request;
        in >> request;
        if (request == "state") {
            double T = 0, P = 0, V0 = 0;
            if (!(in >> T >> P >> V0))
                continue;
            const double V = Globals::Haar_Volume(T, P, V0);
            const double rho = V > 0 ? 1000.0 * Globals::MolarMass / V : 0.0;
            const double cp = V > 0 ? Globals::Haar_Cp(T, V) / Globals::MolarMass : 0.0;
            const double w = V > 0 ? Globals::Haar_Sound(T, V) : 0.0;
            std::printf("state %.17g %.17g %.17g %.17g %.17g %.17g\n", T, P, V, rho, cp, w);
        } else if (request == "sat") {
            double T = 0;
            if (!(in >> T))
                continue;
            const Globals::Coexistence c = Globals::LiquidVapourAt(T);
            std::printf("sat %.17g %.17g %.17g\n", T, c.found ? c.P : 0.0, Globals::SaturationP(T));
        }
    }
    return 0;
}
