// The half-step secant iteration shared by the volume and temperature
// solvers, the saturation temperature and the temperature of a saturated
// volume.  Internal to the numerical core.
//
// It seeks a zero of g from a previous abscissa a and a current abscissa b
// without a bracket.  Each pass moves b by half the secant step (so the
// distance to a simple root roughly halves per pass), lets the caller pull a
// step that leaves the domain back inside, and evaluates g once.  The pass
// counter k starts at 1 and advances by two per pass up to 1000, so at most
// 500 passes are made.  A pass ends the iteration with b when the relative
// step is below 1e-12 or g(b) is exactly 0; a step beyond 1e300 ends it
// without a result (0).
#pragma once

#include <cmath>
#include <cstdint>

namespace Globals::Internal {

struct Counted {
    double value = 0.0;   // the result; 0 when the iteration found nothing
    int passes = 0;       // passes made, each one evaluation of g
};

// g(x): the residual.  flat(fa, fb): whether the secant step is replaced by
// flatStep(a, b, d) -> d.  clamp(b, d) -> b: pulls a step back into the
// domain.  A result that is not a finite number is reported as 0, the value
// every caller takes as "nothing found".
template <class G, class Flat, class FlatStep, class Clamp>
Counted halfStepSecant(G&& g, double a, double fa, double b, double fb, double d, Flat&& flat,
                       FlatStep&& flatStep, Clamp&& clamp)
{
    Counted out;
    std::int64_t k = 1;
    while (k <= 1000) {
        ++k;
        ++out.passes;
        if (flat(fa, fb))
            d = flatStep(a, b, d);
        else
            d = 0.5 * (a - b) * fb / (fb - fa);
        a = b;
        fa = fb;
        b = b + d;
        b = clamp(b, d);
        fb = g(b);
        if (std::fabs(d) > 1e300) {
            k = 1001;
        } else if (std::fabs(d / b) < 1e-12 || fb == 0.0) {
            out.value = std::isfinite(b) ? b : 0.0;
            return out;
        }
        ++k;
    }
    return out;
}

// The rules of the volume and temperature solvers and of the saturation
// temperature: where the residual is flat (both values equal and not 0, as
// outside the domain where the function is 0), creep on in the direction of
// the last step; a step to 0 or below is replaced by half the previous
// abscissa.
inline bool flatWhenEqualNonZero(double fa, double fb) { return fb == fa && fb != 0.0; }

inline double creepStep(double a, double b, double d) { return a == b ? 2.0 * d : (b - a) / 2.0; }

inline double halveAtZero(double b, double d) { return b <= 0.0 ? (b - d) / 2.0 : b; }

} // namespace Globals::Internal
