// Viscosity, dielectric constant and surface tension.
#include "Globals.h"
#include "ReferenceCheck.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Globals;
using TestSupport::Reference;

TEST(Transport, ReferenceValues)
{
    const Reference table[] = {
        {"Haar_Viscosity(298.15, 18.06858)", Haar_Viscosity(298.15, 18.06858), "0.00088974"},
        {"Haar_Viscosity(373.15, 18.798)", Haar_Viscosity(373.15, 18.798), "0.00028225"},
        {"Haar_Viscosity(1000, 100)", Haar_Viscosity(1000, 100), "0.000045969"},
        {"Haar_Dielectric(298.15, 18.01528)", Haar_Dielectric(298.15, 18.01528), "78.71351"},
        {"Haar_Dielectric(298.15, 20)", Haar_Dielectric(298.15, 20), "69.39971"},
        {"Haar_Dielectric(300, 18.01528)", Haar_Dielectric(300, 18.01528), "78.09402"},
        {"Haar_SurfaceTension(298.15)", Haar_SurfaceTension(298.15), "0.0719760"},
        {"Haar_SurfaceTension(373.15)", Haar_SurfaceTension(373.15), "0.0589179"},
        {"Haar_SurfaceTension(647.096)", Haar_SurfaceTension(647.096), "0.0000017774"},
    };
    TestSupport::expectReferences(table);
    // At unit reduced density and temperature the dielectric constant is 1
    // plus the sum of its coefficients.
    EXPECT_NEAR(Haar_Dielectric(298.15, 18.01528),
                1 + 7.62571 + 244.003 - 140.569 + 27.7841 - 96.2805 + 41.7909 - 10.2099 - 45.2059 + 84.6395 - 35.8644,
                1e-12);
}

TEST(Transport, FailureValues)
{
    for (double T : {0.0, -300.0}) {
        EXPECT_EQ(Haar_Viscosity(T, 18), 0.0);
        EXPECT_EQ(Haar_Dielectric(T, 18), 0.0);
        EXPECT_EQ(Haar_SurfaceTension(T), 0.0);
    }
    for (double V : {0.0, -18.0}) {
        EXPECT_EQ(Haar_Viscosity(300, V), 0.0);
        EXPECT_EQ(Haar_Dielectric(300, V), 0.0);
    }
    // The exponent of the viscosity is kept below 227.
    EXPECT_EQ(Haar_Viscosity(300, 1e-3), 0.0);
    // Surface tension vanishes at 647.15 K and stays 0 above it.
    EXPECT_EQ(Haar_SurfaceTension(647.15), 0.0);
    EXPECT_EQ(Haar_SurfaceTension(647.2), 0.0);
    EXPECT_EQ(Haar_SurfaceTension(1000), 0.0);
}
