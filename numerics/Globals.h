// Water properties from the Haar-Gallagher-Kell (1984) Helmholtz energy function,
// with the saturation curve and the transport correlations.
//
// Units: T in K, P and fugacity in MPa, V in cm3/mol, energies in J/mol,
// entropy and heat capacities in J/(mol K), speed of sound in m/s,
// Joule-Thomson coefficient in K/MPa.  A routine that has no result returns 0
// (Haar_Fugacity returns the given pressure for a non-positive input).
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

// Helmholtz function parts.
double Haar_Base(std::int64_t code, double T, double V);
double Haar_Residual(std::int64_t code, double T, double V);
double Haar_Ideal(std::int64_t code, double T);

// Pressure and fugacity.
double Haar_Pressure(double T, double V);
double Haar_Fugacity(double T, double P, double V);

// Solvers: 0 when no root was found.
double Haar_Volume(double T, double P, double V0);
double Haar_Temperature(double P, double V, double T0);

// Caloric and derived properties at (T, V).
double Haar_Helmholtz(double T, double V);
double Haar_Entropy(double T, double V);
double Haar_Energy(double T, double V);
double Haar_Enthalpy(double T, double V);
double Haar_Cv(double T, double V);
double Haar_Cp(double T, double V);
double Haar_Sound(double T, double V);
double Haar_JouleThomson(double T, double V);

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
double Haar_SurfaceTension(double T);          // N/m

} // namespace Globals
