// Viscosity (IAPS formulation without the critical enhancement), the static
// dielectric constant (Uematsu and Franck 1980) and the surface tension
// (IAPS, critical temperature 647.15 K).
#include "Globals.h"
#include "NoResult.h"

#include <cmath>

namespace Globals {

double Haar_Viscosity(double T, double V)
{
    if (!(T > 0.0 && V > 0.0))
        return 0.0;
    static constexpr double B[5][6] = {
        {0.501938, 0.162888, -0.130356, 0.907919, -0.55119, 0.146543},
        {0.235622, 0.789393, 0.673665, 1.207552, 0.0670665, -0.084337},
        {-0.274637, -0.743539, -0.959456, -0.687343, -0.497089, 0.195286},
        {0.145831, 0.263129, 0.347247, 0.213468, 0.100754, -0.032932},
        {-0.0270448, -0.0253093, -0.0267758, -0.0822904, 0.0602253, -0.0202595},
    };
    static constexpr double H[4] = {0.0181583, 0.0177624, 0.0105287, -0.0036744};

    const double rho = MolarMass / V;
    const double rhoBar = rho / 0.317763;
    const double tauBar = 647.28 / T;

    // Dilute-gas term.
    const double s = H[0] + H[1] * tauBar + H[2] * tauBar * tauBar + H[3] * tauBar * tauBar * tauBar;
    const double eta0 = s != 0.0 ? 1e-6 * std::sqrt(T / 647.28) / s : 0.0;

    // Density term.
    // The integer powers by multiplication: std::pow costs some twenty
    // times as much.  The products are formed in extended precision and
    // rounded once, as std::pow rounds, so that they are std::pow's powers
    // (tests/numerics/one_pass_test.cpp: the viscosity within 1e-15 of the
    // one with std::pow).
    double rp[5], tp[6];
    {
        const long double r = rhoBar - 1.0, t = tauBar - 1.0;
        long double a = 1.0L, c = 1.0L;
        for (int j = 0; j < 5; ++j, a *= r)
            rp[j] = static_cast<double>(a);
        for (int k = 0; k < 6; ++k, c *= t)
            tp[k] = static_cast<double>(c);
    }
    double S = 0.0;
    for (int j = 0; j < 5; ++j)
        for (int k = 0; k < 6; ++k)
            S += B[j][k] * rp[j] * tp[k];

    const double x = rhoBar * S;
    return std::fabs(x) < 227.0 ? Internal::finiteOrZero(eta0 * std::exp(x)) : 0.0;
}

double Haar_Dielectric(double T, double V)
{
    if (!(T > 0.0 && V > 0.0))
        return 0.0;
    const double r = MolarMass / V;
    const double t = T / 298.15;
    const double r2 = r * r;
    const double r3 = r2 * r;
    const double r4 = r3 * r;
    return Internal::finiteOrZero(1.0 + 7.62571 * r / t + (244.003 / t - 140.569 + 27.7841 * t) * r2
                                  + (-96.2805 / t + 41.7909 * t - 10.2099 * t * t) * r3
                                  + (-45.2059 / (t * t) + 84.6395 / t - 35.8644) * r4);
}

// Above 647.15 K liquid and vapour no longer differ and the surface tension
// vanishes (the power of the formula has no value there).
double Haar_SurfaceTension(double T)
{
    if (!(T > 0.0))
        return 0.0;
    const double tau = (647.15 - T) / 647.15;
    return Internal::finiteOrZero(0.2358 * std::pow(tau, 1.256) * (1.0 + (-0.625 * (647.15 - T)) / 647.15));
}

} // namespace Globals
