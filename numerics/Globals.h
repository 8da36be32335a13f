// Water properties from the Haar-Gallagher-Kell (1984) Helmholtz energy function,
// with the saturation curve and the transport correlations.
//
// Units: T in K, P and fugacity in MPa, V in cm3/mol, energies in J/mol,
// entropy and heat capacities in J/(mol K), speed of sound in m/s,
// Joule-Thomson coefficient in K/MPa.
//
// A routine that has no result returns 0: for an argument outside its domain
// (a temperature, molar volume or pressure not greater than 0), and where its
// value is not a finite number.  An infinite argument gives the formula's
// limit where that is finite (at an infinite molar volume, the zero-density
// value), and no result otherwise.  Where a routine departs from this, its
// declaration below says so.
#pragma once

#include <cstdint>

namespace Globals {

// Physical constants.
inline constexpr double MolarMass = 18.01528;                   // g/mol
inline constexpr double GasConstant = 8.314472;                  // J/(mol K)
inline constexpr double SpecificGasConstant = 4.6152332908508775; // cm3 bar/(g K), 10 R / M
inline constexpr double ReducingTemperature = 647.073;           // K, also the windows' critical temperature
inline constexpr double ReferencePressureBar = 1.01325;          // bar
inline constexpr double CelsiusOffset = 273.15;                  // K

// Quantity codes of the three parts of the Helmholtz function.
enum QuantityCode : std::int64_t {
    CodePressure = 0,
    CodeFugacity = 1,
    CodeHelmholtz = 2,
    CodeEntropy = 3,
    CodeEnergy = 4,
    CodeEnthalpy = 5,
    CodeGibbs = 6,
    CodeCv = 7,
    CodeDPdRho = 100,   // M dP/drho at constant T, MPa cm3/mol
    CodeDPdT = 101,     // dP/dT at constant V, MPa/K
};

// Shared calculation state through which the windows hand on the current
// state point and the chosen property.
extern double TempKelvin;
extern double PresMPa;
extern double MolarVol;
extern double Fugacity[7];
extern double MolarVolumes[7];
extern std::int64_t WindowChoice;

// Sets the shared state to its start values (all zeros).
void ResetSharedState();

// Helmholtz function parts.  0 for T or V not greater than 0 and for a code
// without a quantity.  NaN where the value is not a finite number: the base
// part's Helmholtz energy, entropy and fugacity term at the highest densities
// (the logarithm of 1 - b rho/4 has no value below about 4.2 cm3/mol at
// 300 K, 3.4 at 647 K, 1.2 at 2500 K), overflow at extreme temperatures or
// volumes (the ideal part from about 1e28 K, the base part's dP/drho from
// about 1e158 cm3/mol), an infinite argument.  0 is a legitimate value of
// every quantity, so NaN tells a missing one apart, and the properties
// summed from the parts keep it.
double Haar_Base(std::int64_t code, double T, double V);
double Haar_Residual(std::int64_t code, double T, double V);
double Haar_Ideal(std::int64_t code, double T);

// Pressure and fugacity: 0 where there is no finite value.  Haar_Fugacity
// returns the given pressure when T, P or V is not greater than 0.
double Haar_Pressure(double T, double V);
double Haar_Fugacity(double T, double P, double V);

// Solvers: 0 when no root was found.
double Haar_Volume(double T, double P, double V0);
double Haar_Temperature(double P, double V, double T0);

// The same root by Newton's method on the density with P and dP/drho, for
// the procedures and the batch tool: from the same start V0, the root the
// half-step secant iteration reaches from it, in a fraction of its pressure
// evaluations.  Each step stays on the branch where dP/drho > 0 that the
// start lies on (a step that leaves it is halved back), and the steps are
// kept inside the bracket that the residual's signs give, so the iteration
// cannot jump to the other phase's root.  Where it cannot proceed (dP/drho
// not above 0 or no finite pressure at the start, a step that halving does
// not bring back onto the branch, no convergence in 60 steps) it returns
// what Haar_Volume gives from V0.  Its result agrees with Haar_Volume's to
// the secant's tolerance (about 1e-12 relative) but is not bit-identical.
double Haar_VolumeNewton(double T, double P, double V0);

// Haar_Pressure and M dP/drho (base plus residual, as CodeDPdRho) from one
// evaluation of each part; P bit-identical to Haar_Pressure, D to
// Haar_Base(CodeDPdRho) + Haar_Residual(CodeDPdRho).
void Haar_PressureAndSlope(double T, double V, double& P, double& D);

// Whether a solver's result is a root, to be checked before it is shown: on
// a flat residual the iteration's small-step test can stop it far from any
// root (Haar_Temperature(0.005, 1e7, SaturationT(0.005) + 1) ends at about
// 1.1e34 K).  A result is a root when it is positive and reproduces the
// pressure to 1e-6 of itself, or when the residual changes sign within 1e-9
// (relative) of it and is no larger there than beside it: in the compressed
// liquid at low pressures a root found to the iteration's tolerance may miss
// the pressure by more than 1e-6 of itself.  Arguments as the solver's, then
// its result.
bool Haar_IsVolumeRoot(double T, double P, double V);
bool Haar_IsTemperatureRoot(double P, double V, double T);

// Caloric and derived properties at (T, V).  0 for T or V not greater than
// 0, and where the formula gives 0 for no result (Haar_Cp where dP/drho is 0,
// Haar_Sound where the squared speed is not positive, Haar_JouleThomson
// where Cp is not positive).  NaN where a part has no finite value or the
// formula overflows (Haar_Cp, Haar_Sound and Haar_JouleThomson from about
// 1e153 cm3/mol at 300 K, where T V^2 exceeds the double range): an energy,
// an entropy or a Joule-Thomson coefficient may be 0, so 0 could not tell a
// caller that there is no result.
double Haar_Helmholtz(double T, double V);
double Haar_Entropy(double T, double V);
double Haar_Energy(double T, double V);
double Haar_Enthalpy(double T, double V);
double Haar_Cv(double T, double V);
double Haar_Cp(double T, double V);
double Haar_Sound(double T, double V);
double Haar_JouleThomson(double T, double V);

// Every caloric property at (T, V) from one evaluation of each part of the
// Helmholtz function, for a state whose properties are all wanted (a row of
// the batch tool): each member is bit-identical to its routine above.
struct StateValues {
    double P = 0.0;                      // Haar_Pressure
    double A = 0.0, S = 0.0, U = 0.0, H = 0.0;   // Haar_Helmholtz, Haar_Entropy, Haar_Energy, Haar_Enthalpy
    double G = 0.0;                      // base + residual + ideal of CodeGibbs, unchecked
    double Cv = 0.0, Cp = 0.0, w = 0.0, muJT = 0.0;   // Haar_Cv, Haar_Cp, Haar_Sound, Haar_JouleThomson
    double fugacityBase = 0.0, fugacityResidual = 0.0;   // CodeFugacity of the two parts
};
StateValues Haar_State(double T, double V);
// Haar_Fugacity(T, P, V) from the state's values at (T, V).
double Haar_Fugacity(const StateValues& s, double T, double P, double V);

// Saturation curve and coexisting phases.
double SaturationP(double T);
double SaturationT(double P);
double SaturationV(std::int64_t phase, double T);   // phase 0 vapour, 1 liquid
// Function_LV: the fugacity of the liquid-like minus that of the
// vapour-like volume at (T, P), in MPa, the volumes found by the volume
// solver from the saturated volumes, nudging the pressure (selector 0) or
// the temperature (selector 1) until each lands on its side; it leaves the
// volumes and fugacities in MolarVolumes and Fugacity.  Two exceptions to
// the convention above, neither touching the arrays: 0 when T or P is not
// positive, and NaN (not 0) when the nudges reach their bound without
// finding both sides (or would be needed with any other selector), because
// 0 would read as "the phases coexist" to the coexistence search, which
// takes NaN as failure instead.
double Function_LV(std::int64_t selector, double T, double P); // 0 adjust P, 1 adjust T
double SaturationTV(double V);

// Transport and interfacial properties.
double Haar_Viscosity(double T, double V);     // Pa s
double Haar_Dielectric(double T, double V);    // relative static permittivity
double Haar_SurfaceTension(double T);          // N/m; 0 from 647.15 K up

} // namespace Globals
