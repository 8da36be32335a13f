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
#include "NoResult.h"
#include "OnePass.h"

#include <cmath>
#include <cstddef>
#include <utility>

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

struct Sums {
    double psi = 0, r = 0, rr = 0, t = 0, tt = 0, rt = 0;
};

// Integer power by multiplication, unrolled at compile time.
template <int N>
inline double ipow(double v)
{
    if constexpr (N == 0)
        return 1.0;
    else
        return ipow<N - 1>(v) * v;
}

// Per-call quantities shared by the terms: powers of z = 1 - exp(-rho) and of
// t = T*/T, and their derivatives in rho and T, per exponent.
struct Powers {
    double zk[10];
    double tl[7];
    double dz1[10];   // d(z^k)/drho
    double dz2[10];   // d2(z^k)/drho2
    double dt1[7];    // d(t^l)/dT
    double dt2[7];    // d2(t^l)/dT2
};

template <unsigned Need, std::size_t I>
inline void powerTerm(const Powers& w, Sums& s)
{
    constexpr PowerTerm p = powerTerms[I];
    if constexpr ((Need & SumPsi) != 0)
        s.psi += p.c * w.tl[p.l] * w.zk[p.k];
    if constexpr ((Need & SumR) != 0)
        s.r += p.c * w.tl[p.l] * w.dz1[p.k];
    if constexpr ((Need & SumRR) != 0)
        s.rr += p.c * w.tl[p.l] * w.dz2[p.k];
    if constexpr ((Need & SumT) != 0)
        s.t += p.c * w.zk[p.k] * w.dt1[p.l];
    if constexpr ((Need & SumTT) != 0)
        s.tt += p.c * w.zk[p.k] * w.dt2[p.l];
    if constexpr ((Need & SumRT) != 0)
        s.rt += p.c * w.dz1[p.k] * w.dt1[p.l];
}

template <unsigned Need, std::size_t J>
inline void gaussTerm(double T, double rho, Sums& s)
{
    constexpr GaussTerm q = gaussTerms[J];
    const double delta = (rho - q.rhoj) / q.rhoj;
    const double theta = (T - q.Tj) / q.Tj;
    const double exponent = -q.alpha * ipow<q.k>(delta) - q.beta * theta * theta;
    // Below -690 the term is under 1e-298 J/g and changes no sum; below
    // about -708 its exponential would be subnormal, and arithmetic on
    // subnormals costs some fifty times the normal: at 520 K, for one, every
    // vapour-like density made the whole function seven times slower.
    if (!(exponent > -690.0))
        return;
    const double E = std::exp(exponent);
    const double u = ipow<q.l>(delta);
    double u1 = 0.0, u2 = 0.0;   // du/ddelta, d2u/ddelta2
    if constexpr (q.l >= 1)
        u1 = q.l * ipow<q.l - 1>(delta);
    if constexpr (q.l >= 2)
        u2 = q.l * (q.l - 1) * ipow<q.l - 2>(delta);
    const double w1 = -q.alpha * q.k * ipow<q.k - 1>(delta);             // d(exponent)/ddelta
    const double w2 = -q.alpha * q.k * (q.k - 1) * ipow<q.k - 2>(delta);
    const double v1 = -2.0 * q.beta * theta;                               // d(exponent)/dtheta
    const double v2 = -2.0 * q.beta;
    const double gE = q.g * E;
    if constexpr ((Need & SumPsi) != 0)
        s.psi += gE * u;
    if constexpr ((Need & SumR) != 0)
        s.r += gE * (u1 + u * w1) / q.rhoj;
    if constexpr ((Need & SumRR) != 0)
        s.rr += gE * (u2 + 2.0 * u1 * w1 + u * (w2 + w1 * w1)) / (q.rhoj * q.rhoj);
    if constexpr ((Need & SumT) != 0)
        s.t += gE * u * v1 / q.Tj;
    if constexpr ((Need & SumTT) != 0)
        s.tt += gE * u * (v2 + v1 * v1) / (q.Tj * q.Tj);
    if constexpr ((Need & SumRT) != 0)
        s.rt += gE * (u1 + u * w1) * v1 / (q.rhoj * q.Tj);
}

template <unsigned Need, bool WithPowerTerms, std::size_t... I, std::size_t... J>
inline void allTerms(double T, double rho, const Powers& w, Sums& s, std::index_sequence<I...>,
                     std::index_sequence<J...>)
{
    if constexpr (WithPowerTerms)
        (powerTerm<Need, I>(w, s), ...);
    (gaussTerm<Need, J>(T, rho, s), ...);
}

// The pass over the 40 terms, in order, accumulating the sums in Need (the
// additional terms alone when WithPowerTerms is false).
template <unsigned Need, bool WithPowerTerms = true>
Sums residualSums(double T, double rho)
{
    Powers w;
    const double e = std::exp(-rho);
    const double z = 1.0 - e;
    w.zk[0] = 1.0;
    for (int k = 1; k <= 9; ++k)
        w.zk[k] = w.zk[k - 1] * z;
    const double t = ReducingTemperature / T;
    w.tl[0] = 1.0;
    for (int l = 1; l <= 6; ++l)
        w.tl[l] = w.tl[l - 1] * t;
    if constexpr ((Need & (SumR | SumRR | SumRT)) != 0) {
        for (int k = 1; k <= 9; ++k)
            w.dz1[k] = k * e * w.zk[k - 1];
    }
    if constexpr ((Need & SumRR) != 0) {
        w.dz2[1] = -e;
        for (int k = 2; k <= 9; ++k)
            w.dz2[k] = k * (k - 1) * e * e * w.zk[k - 2] - k * e * w.zk[k - 1];
    }
    if constexpr ((Need & (SumT | SumTT | SumRT)) != 0) {
        w.dt1[0] = 0.0;
        w.dt2[0] = 0.0;
        for (int l = 1; l <= 6; ++l) {
            w.dt1[l] = -l * w.tl[l] / T;
            w.dt2[l] = l * (l + 1) * w.tl[l] / (T * T);
        }
    }
    Sums s;
    allTerms<Need, WithPowerTerms>(T, rho, w, s, std::make_index_sequence<36>{}, std::make_index_sequence<4>{});
    return s;
}

double residualValue(std::int64_t code, double T, double V)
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

} // namespace

double Haar_Residual(std::int64_t code, double T, double V)
{
    return Internal::finiteOrNaN(residualValue(code, T, V));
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

// Every code of residualValue from one pass with all six sums; each sum is
// the same whichever others are computed, so each value is bit-identical to
// Haar_Residual's for its code.
ResidualCodes ResidualAllCodes(double T, double V)
{
    ResidualCodes out;
    const double rho = V > 0.0 ? MolarMass / V : 0.0;
    if (!(rho > 0.0 && T > 0.0))
        return out;
    const double M = MolarMass;
    const Sums s = residualSums<SumPsi | SumR | SumRR | SumT | SumTT | SumRT>(T, rho);
    out.x[CodePressure] = rho * rho * s.r;
    out.x[CodeFugacity] = M * s.psi / (GasConstant * T);
    out.x[CodeHelmholtz] = M * s.psi;
    out.x[CodeEntropy] = -M * s.t;
    out.x[CodeEnergy] = M * (s.psi - T * s.t);
    out.x[CodeEnthalpy] = M * (s.psi - T * s.t + rho * s.r);
    out.x[CodeGibbs] = M * (s.psi + rho * s.r);
    out.x[CodeCv] = -T * M * s.tt;
    out.dPdRho = M * (2.0 * rho * s.r + rho * rho * s.rr);
    out.dPdT = rho * rho * s.rt;
    for (double& v : out.x)
        v = finiteOrNaN(v);
    out.dPdRho = finiteOrNaN(out.dPdRho);
    out.dPdT = finiteOrNaN(out.dPdT);
    return out;
}

void ResidualPressureAndSlope(double T, double V, double& P, double& D)
{
    P = 0.0;
    D = 0.0;
    const double rho = V > 0.0 ? MolarMass / V : 0.0;
    if (!(rho > 0.0 && T > 0.0))
        return;
    const Sums s = residualSums<SumR | SumRR>(T, rho);
    P = finiteOrNaN(rho * rho * s.r);
    D = finiteOrNaN(MolarMass * (2.0 * rho * s.r + rho * rho * s.rr));
}

void ResidualAdditionalTerms(double T, double rho, double out[6])
{
    const Sums s = residualSums<SumPsi | SumR | SumRR | SumT | SumTT | SumRT, false>(T, rho);
    out[0] = s.psi;
    out[1] = s.r;
    out[2] = s.rr;
    out[3] = s.t;
    out[4] = s.tt;
    out[5] = s.rt;
}
} // namespace Internal

} // namespace Globals
