// Residual part of the Helmholtz function: 36 power terms in T*/T and
// 1 - exp(-rho), and 4 terms with Gaussian factors centred at fixed densities
// and temperatures.  psi is the residual Helmholtz energy per gram (J/g).
//
// The definition is one pass over the 40 terms, in order, accumulating six
// sums (psi and its first and second derivatives in rho and T).  Each code
// needs only some of them; the pass below is instantiated per set of sums,
// and every sum is accumulated with the same term expressions in the same
// order whichever others are computed, so the results do not depend on what
// else was asked for.  This function is the innermost cost of every solver.
#include "Globals.h"

#include <cmath>

namespace Globals {

namespace {

enum Sum : unsigned {
    SumPsi = 1u << 0,     // psi
    SumR = 1u << 1,       // dpsi/drho
    SumRR = 1u << 2,      // d2psi/drho2
    SumT = 1u << 3,       // dpsi/dT
    SumTT = 1u << 4,      // d2psi/dT2
    SumRT = 1u << 5,      // d2psi/drho dT
};

struct PowerTerm {
    double c;   // g / k, J/g
    int k;      // power of 1 - exp(-rho)
    int l;      // power of T*/T
};

constexpr PowerTerm powerTerms[36] = {
    {-530.62968529023 / 1, 1, 1},
    {2274.4901424408 / 1, 1, 2},
    {787.79333020687 / 1, 1, 4},
    {-69.830527374994 / 1, 1, 6},
    {17863.832875422 / 2, 2, 1},
    {-39514.731563338 / 2, 2, 2},
    {33803.884280753 / 2, 2, 4},
    {-13855.050202703 / 2, 2, 6},
    {-256374.3661326 / 3, 3, 1},
    {482125.75981415 / 3, 3, 2},
    {-341830.1696966 / 3, 3, 4},
    {122231.56417448 / 3, 3, 6},
    {1179743.3655832 / 4, 4, 1},
    {-2173481.0110373 / 4, 4, 2},
    {1082995.216862 / 4, 4, 4},
    {-254419.98064049 / 4, 4, 6},
    {-3137777.4947767 / 5, 5, 1},
    {5291191.0757704 / 5, 5, 2},
    {-1380257.7177877 / 5, 5, 4},
    {-251099.14369001 / 5, 5, 6},
    {4656182.6115608 / 6, 6, 1},
    {-7275277.3275387 / 6, 6, 2},
    {417742.46148294 / 6, 6, 4},
    {1401635.8244614 / 6, 6, 6},
    {-3155523.1392127 / 7, 7, 1},
    {4792966.6384584 / 7, 7, 2},
    {409126.64781209 / 7, 7, 4},
    {-1362636.9388386 / 7, 7, 6},
    {696252.20862664 / 9, 9, 1},
    {-1083490.0096447 / 9, 9, 2},
    {-227228.27401688 / 9, 9, 4},
    {383654.8600066 / 9, 9, 6},
    {6883.3257944332 / 3, 3, 0},
    {21757.245522644 / 3, 3, 3},
    {-2662.794482977 / 1, 1, 3},
    {-70730.418082074 / 5, 5, 3},
};

struct GaussTerm {
    double g;       // J/g
    int k;          // power of delta in the exponent
    int l;          // power of delta in front
    double rhoj;    // g/cm3
    double Tj;      // K
    double alpha;
    double beta;
};

constexpr GaussTerm gaussTerms[4] = {
    {-0.225, 2, 0, 0.319, 640.0, 34.0, 20000.0},
    {-1.68, 2, 2, 0.319, 640.0, 40.0, 20000.0},
    {0.055, 2, 0, 0.319, 641.6, 30.0, 40000.0},
    {-93.0, 4, 0, 1.55, 270.0, 1050.0, 25.0},
};

// Integer power by multiplication; n is 0 to 4 here.
inline double ipow(double v, int n)
{
    double r = 1.0;
    for (int i = 0; i < n; ++i)
        r *= v;
    return r;
}

struct Sums {
    double psi = 0, r = 0, rr = 0, t = 0, tt = 0, rt = 0;
};

template <unsigned Need>
Sums residualSums(double T, double rho)
{
    constexpr bool needZ = Need & (SumPsi | SumT | SumTT);        // z^k itself
    constexpr bool needDZ = Need & (SumR | SumRT);                 // d(z^k)/drho
    constexpr bool needDT = Need & (SumT | SumRT);                 // d(tau^l)/dT
    Sums s;

    // Powers of z = 1 - e and of t = T*/T, by multiplication.
    const double e = std::exp(-rho);
    const double z = 1.0 - e;
    double zk[10];
    zk[0] = 1.0;
    for (int k = 1; k <= 9; ++k)
        zk[k] = zk[k - 1] * z;
    const double t = ReducingTemperature / T;
    double tl[7];
    tl[0] = 1.0;
    for (int l = 1; l <= 6; ++l)
        tl[l] = tl[l - 1] * t;

    // Derivatives of z^k in rho and of t^l in T, per exponent.
    double dz1[10] = {}, dz2[10] = {}, dt1[7] = {}, dt2[7] = {};
    if constexpr (needDZ || (Need & SumRR)) {
        for (int k = 1; k <= 9; ++k) {
            dz1[k] = k * e * zk[k - 1];
            if constexpr (Need & SumRR)
                dz2[k] = k == 1 ? -e : k * (k - 1) * e * e * zk[k - 2] - k * e * zk[k - 1];
        }
    }
    if constexpr (needDT || (Need & SumTT)) {
        for (int l = 1; l <= 6; ++l) {
            dt1[l] = -l * tl[l] / T;
            if constexpr (Need & SumTT)
                dt2[l] = l * (l + 1) * tl[l] / (T * T);
        }
    }
    (void)needZ;

    for (const PowerTerm& p : powerTerms) {
        if constexpr (Need & SumPsi)
            s.psi += p.c * tl[p.l] * zk[p.k];
        if constexpr (Need & SumR)
            s.r += p.c * tl[p.l] * dz1[p.k];
        if constexpr (Need & SumRR)
            s.rr += p.c * tl[p.l] * dz2[p.k];
        if constexpr (Need & SumT)
            s.t += p.c * zk[p.k] * dt1[p.l];
        if constexpr (Need & SumTT)
            s.tt += p.c * zk[p.k] * dt2[p.l];
        if constexpr (Need & SumRT)
            s.rt += p.c * dz1[p.k] * dt1[p.l];
    }

    for (const GaussTerm& q : gaussTerms) {
        const double delta = (rho - q.rhoj) / q.rhoj;
        const double theta = (T - q.Tj) / q.Tj;
        const double dk = ipow(delta, q.k);
        const double exponent = -q.alpha * dk - q.beta * theta * theta;
        // Below about -745 the exponential is exactly 0 and so is the term.
        if (!(exponent > -746.0))
            continue;
        const double E = std::exp(exponent);
        const double u = ipow(delta, q.l);
        const double u1 = q.l == 0 ? 0.0 : q.l * ipow(delta, q.l - 1);            // du/ddelta
        const double u2 = q.l < 2 ? 0.0 : q.l * (q.l - 1) * ipow(delta, q.l - 2);  // d2u/ddelta2
        const double w1 = -q.alpha * q.k * ipow(delta, q.k - 1);                    // d(exponent)/ddelta
        const double w2 = -q.alpha * q.k * (q.k - 1) * ipow(delta, q.k - 2);
        const double v1 = -2.0 * q.beta * theta;                                    // d(exponent)/dtheta
        const double v2 = -2.0 * q.beta;
        const double gE = q.g * E;
        if constexpr (Need & SumPsi)
            s.psi += gE * u;
        if constexpr (Need & SumR)
            s.r += gE * (u1 + u * w1) / q.rhoj;
        if constexpr (Need & SumRR)
            s.rr += gE * (u2 + 2.0 * u1 * w1 + u * (w2 + w1 * w1)) / (q.rhoj * q.rhoj);
        if constexpr (Need & SumT)
            s.t += gE * u * v1 / q.Tj;
        if constexpr (Need & SumTT)
            s.tt += gE * u * (v2 + v1 * v1) / (q.Tj * q.Tj);
        if constexpr (Need & SumRT)
            s.rt += gE * (u1 + u * w1) * v1 / (q.rhoj * q.Tj);
    }
    return s;
}

} // namespace

double Haar_Residual(std::int64_t code, double T, double V)
{
    const double rho = V > 0.0 ? MolarMass / V : 0.0;
    if (!(rho > 0.0 && T > 0.0))
        return 0.0;
    const double M = MolarMass;
    switch (code) {
    case CodePressure: {
        const Sums s = residualSums<SumR>(T, rho);
        return rho * rho * s.r;
    }
    case CodeFugacity: {
        const Sums s = residualSums<SumPsi>(T, rho);
        return M * s.psi / (GasConstant * T);
    }
    case CodeHelmholtz: {
        const Sums s = residualSums<SumPsi>(T, rho);
        return M * s.psi;
    }
    case CodeEntropy: {
        const Sums s = residualSums<SumT>(T, rho);
        return -M * s.t;
    }
    case CodeEnergy: {
        const Sums s = residualSums<SumPsi | SumT>(T, rho);
        return M * (s.psi - T * s.t);
    }
    case CodeEnthalpy: {
        const Sums s = residualSums<SumPsi | SumT | SumR>(T, rho);
        return M * (s.psi - T * s.t + rho * s.r);
    }
    case CodeGibbs: {
        const Sums s = residualSums<SumPsi | SumR>(T, rho);
        return M * (s.psi + rho * s.r);
    }
    case CodeCv: {
        const Sums s = residualSums<SumTT>(T, rho);
        return -T * M * s.tt;
    }
    case CodeDPdRho: {
        const Sums s = residualSums<SumR | SumRR>(T, rho);
        return M * (2.0 * rho * s.r + rho * rho * s.rr);
    }
    case CodeDPdT: {
        const Sums s = residualSums<SumRT>(T, rho);
        return rho * rho * s.rt;
    }
    default:
        return 0.0;
    }
}

// The one-pass definition with all six sums, for tests that check the
// per-code passes against it.
namespace Internal {
void ResidualAllSums(double T, double rho, double out[6])
{
    const Sums s = residualSums<SumPsi | SumR | SumRR | SumT | SumTT | SumRT>(T, rho);
    out[0] = s.psi;
    out[1] = s.r;
    out[2] = s.rr;
    out[3] = s.t;
    out[4] = s.tt;
    out[5] = s.rt;
}
} // namespace Internal

} // namespace Globals
