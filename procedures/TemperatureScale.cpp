#include "TemperatureScale.h"

#include <cmath>

namespace Procedures {

namespace {

constexpr double Offset = 273.15;
constexpr double Lowest = 73.15;                   // K, -200 °C
constexpr double Aluminium = 630.74 + Offset;      // K, end of the first polynomial
constexpr double Gold = 1064.43 + Offset;          // K, end of the second

constexpr double a[] = {-0.148759, -0.267408, 1.080760, 1.269056, -4.089591, -1.871251, 7.438081, -3.536296};
constexpr double c[] = {7.8687209e1, -4.7135991e-1, 1.0954715e-3, -1.2357884e-6, 6.7736583e-10, -1.4458081e-13};

} // namespace

double T90MinusT68(double T68)
{
    if (!(T68 >= Lowest) || !std::isfinite(T68))
        return 0.0;
    const double t = T68 - Offset;
    if (T68 < Aluminium) {
        const double x = t / 630.0;
        double sum = 0.0;
        for (int i = 7; i >= 0; --i)
            sum = (sum + a[i]) * x;
        return sum;
    }
    if (T68 < Gold) {
        double sum = 0.0;
        for (int i = 5; i >= 0; --i)
            sum = sum * t + c[i];
        return sum;
    }
    const double r = T68 / 1337.33;
    return -0.25 * r * r;
}

double ToEquationScale(double T, TemperatureScale scale)
{
    if (scale == TemperatureScale::IPTS68 || !std::isfinite(T))
        return T;
    // T68 = T90 - d(T68); d changes by at most some 0.005 K per kelvin, so
    // each step gains two digits and six reach the double's resolution.
    double T68 = T;
    for (int i = 0; i < 6; ++i)
        T68 = T - T90MinusT68(T68);
    return T68;
}

double FromEquationScale(double T68, TemperatureScale scale)
{
    if (scale == TemperatureScale::IPTS68)
        return T68;
    return T68 + T90MinusT68(T68);
}

const char* ScaleName(TemperatureScale scale)
{
    return scale == TemperatureScale::ITS90 ? "ITS-90" : "IPTS-68";
}

} // namespace Procedures
