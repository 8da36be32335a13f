// The thermodynamic functions, heat capacity and special properties windows:
// reconfiguration from WindowChoice on activation, the main path to a shown
// result, unit switches, and the path from the start window.
#include "App.h"
#include "FugacityWindow.h"
#include "Globals.h"
#include "PanelTestSupport.h"
#include "Selection.h"
#include "Start.h"
#include "Thermo1.h"
#include "Thermo2.h"
#include "Thermo3.h"
#include "WindowTestSupport.h"

using namespace TestKit;
using namespace PanelTest;

namespace {

// Tests three property windows (Thermo1, Thermo2, Thermo3) and the path into them from the start
// window, working each one as a user would and checking what it shows. Each test sets
// Globals::WindowChoice, opens and activates a window, enters a state point and presses calculate.
// It then compares the shown texts with Kit::numberText of direct calls to the Globals::Haar_* and
// Procedures routines, at the Globals::TempKelvin and Globals::MolarVol that the calculation left
// behind. Reactivating after a change of WindowChoice is how the tests reach the window's
// reconfiguration. M divides a per-mole result into its kJ/kg form.
constexpr double M = 18.01528;

// Closes every window, resets the shared globals, then sets the choice and activates. The choice
// must be set before activate because activation is where the window reads it. It is set after the
// reset so that the reset cannot replace it, and closing first leaves no earlier window holding a
// stale configuration.
template <class W>
W* openFresh(std::int64_t choice)
{
    closeAllWindows();
    Globals::ResetSharedState();
    Globals::WindowChoice = choice;
    W* w = Kit::open<W>();
    activate(w);
    return w;
}

// Which canvases of a window are shown, by name.
QStringList shownCanvases(const Kit::Window* w, const QStringList& names)
{
    // Walks names in the given order rather than the window's order, so expected lists must follow
    // the order of the constant lists below. A canvas counts as shown only when it was not
    // explicitly hidden.
    QStringList shown;
    for (const QString& name : names)
        if (!w->controls().canvas(name)->isHidden())
            shown << name;
    return shown;
}

// Maps choices 1 to 5 to the routine the window uses. Choice 5 goes through
// Procedures::GibbsEnergy rather than a Haar function, and any other choice yields 0, which no
// nonzero reference can match.
double functionValue(std::int64_t choice, double T, double V)
{
    switch (choice) {
    case 1: return Globals::Haar_Energy(T, V);
    case 2: return Globals::Haar_Enthalpy(T, V);
    case 3: return Globals::Haar_Entropy(T, V);
    case 4: return Globals::Haar_Helmholtz(T, V);
    case 5: return Procedures::GibbsEnergy(T, V);
    }
    return 0;
}

// Canvas names per window. Their order fixes the order in which shownCanvases reports them.
const QStringList thermo1Canvases{"CanvasEnergy", "CanvasEnthalpy", "CanvasEntropy", "CanvasHelmholtz", "CanvasGibbs"};
const QStringList thermo2Canvases{"CanvasCv", "CanvasCp1", "CanvasCp2", "CanvasCp3"};
const QStringList thermo3Canvases{"CanvasDiel", "CanvasSound", "CanvasJoule", "CanvasVisc1", "CanvasVisc2"};

// The liquid at 300 K and 0.1 MPa.
const QString LiquidVolume = QStringLiteral("18.07734285631749");

} // namespace

// Qt Test runs each slot once per row of its matching _data slot, and cleanup runs after every
// row. Windows, globals and unit radios therefore start fresh only where a test calls openFresh or
// closeAllWindows.
class ThermoWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // Closes windows after each row so no window outlives its test. The next test's own setup must
    // still reset the globals.
    void cleanup() { closeAllWindows(); }

    // ------------------------------------------------ thermodynamic functions

    void thermo1_activation_showsTheChosenFunction_data()
    {
        // The captions show what the program computes at each reference state.
        auto room = [](const char* value) {
            // Builds the expected StaticText14 caption: a fixed first line ending in the given
            // value, then a fixed second line, so each row only supplies the value part.
            return QStringLiteral("reference state at 25 \u00B0C and 0.1 MPa: ") + QString::fromUtf8(value)
                   + QStringLiteral("\nfrom H and S of Robie et al. (1979)");
        };
        // One row per Thermo1 choice: the five caption texts in the order listed, the one canvas
        // that should be shown, and the unit label before and after switching to kJ/kg.
        QTest::addColumn<std::int64_t>("choice");
        QTest::addColumn<QStringList>("texts");   // Definition, TextFunc1, TextFunc2, StaticText13, StaticText14
        QTest::addColumn<QString>("canvas");
        QTest::addColumn<QStringList>("units");   // J/mol, kJ/kg
        // Shared by the energies. Entropy replaces it with per-kelvin units in its own row.
        const QStringList perMole{"J/mol", "kJ/kg"};
        // Choices 1 to 5 are the only ones Thermo1 reconfigures for; each row's canvas is the one
        // matching its function.
        QTest::newRow("1 internal energy") << std::int64_t(1)
            << QStringList{"Definition Internal Energy", "Internal Energy", "Internal Energy", "reference state at triple point: U(liq) = 0 J/mol",
                           room("U = \u2212285833.61 J/mol")}
            << "CanvasEnergy" << perMole;
        QTest::newRow("2 enthalpy") << std::int64_t(2)
            << QStringList{"Definition Enthalpy", "Enthalpy", "Enthalpy", "reference state at triple point: H(liq) = 0.01102 J/mol",
                           room("H = \u2212285831.8 J/mol")}
            << "CanvasEnthalpy" << perMole;
        QTest::newRow("3 entropy") << std::int64_t(3)
            << QStringList{"Definition Entropy", "Entropy", "Entropy", "reference state at triple point: S(liq) = 0 J/(mol\u00B7K)",
                           room("S = 69.95 J/(mol\u00B7K)")}
            << "CanvasEntropy" << QStringList{"J/mol K", "kJ/kg K"};
        QTest::newRow("4 Helmholtz energy") << std::int64_t(4)
            << QStringList{"Definition Helmholtz Energy", "Helmholtz Energy", "Helmholtz Energy", "reference state at triple point: A(liq) = 0 J/mol",
                           room("A = \u2212306689.2 J/mol")}
            << "CanvasHelmholtz" << perMole;
        QTest::newRow("5 Gibbs energy") << std::int64_t(5)
            << QStringList{"Definition Gibbs Energy", "Gibbs Energy", "Gibbs Energy", "reference state at triple point: G(liq) = 0.01102 J/mol",
                           room("G = \u2212306687.39 J/mol")}
            << "CanvasGibbs" << perMole;
    }
    // Checks that reactivation rebuilds captions, canvas and unit labels from WindowChoice, that
    // the kJ/kg radio survives reactivation, and that choices belonging to other windows leave the
    // configuration untouched.
    void thermo1_activation_showsTheChosenFunction()
    {
        QFETCH(std::int64_t, choice);
        QFETCH(QStringList, texts);
        QFETCH(QString, canvas);
        QFETCH(QStringList, units);
        // Open for another function first, so that everything must change.
        Thermo1* w = openFresh<Thermo1>(choice == 3 ? 4 : 3);
        // Changed only after the window is open, so the new choice can take effect only through
        // reactivate.
        Globals::WindowChoice = choice;
        reactivate(w);
        const QStringList shown{text(w, "Definition"), text(w, "TextFunc1"), text(w, "TextFunc2"), text(w, "StaticText13"),
                                text(w, "StaticText14")};
        QCOMPARE(shown, texts);
        QCOMPARE(shownCanvases(w, thermo1Canvases), QStringList{canvas});
        // openFresh reset the shared state, so both unit labels start per mole.
        QCOMPARE(text(w, "StaticText11"), units[0]);
        QCOMPARE(text(w, "StaticText12"), units[0]);
        // The radio is clicked before reactivating, and the labels must still read kJ/kg
        // afterwards: reactivation keeps the unit choice.
        click(w->controls().radio("kJkg"));
        reactivate(w);
        QCOMPARE(text(w, "StaticText11"), units[1]);
        QCOMPARE(text(w, "StaticText12"), units[1]);

        // A choice of another window's property changes nothing but the
        // results.
        for (std::int64_t other : {0, 6, 8, 11}) {
            // 0, 6, 8 and 11 all lie outside Thermo1's choices 1 to 5.
            Globals::WindowChoice = other;
            reactivate(w);
            QCOMPARE(text(w, "Definition"), texts[0]);
            QCOMPARE(text(w, "StaticText14"), texts[4]);
            QCOMPARE(shownCanvases(w, thermo1Canvases), QStringList{canvas});
            // The kJ/kg switch made before the loop still holds on every pass.
            QCOMPARE(text(w, "StaticText11"), units[1]);
        }
    }

    // From 300 K and 0.1 MPa (or the liquid volume there) to both scales.
    void thermo1_calculate_showsBothScales_data()
    {
        // tp true enters T and P, false enters T and LiquidVolume. celsius enters 26.85 instead of
        // 300. perKilogram clicks kJ/kg before calculating.
        QTest::addColumn<std::int64_t>("choice");
        QTest::addColumn<bool>("tp");
        QTest::addColumn<bool>("celsius");
        QTest::addColumn<bool>("perKilogram");
        QTest::addColumn<double>("reference");   // on the scale of the Helmholtz function
        const QString v = LiquidVolume;
        // Rows in K and °C share one reference because 26.85 °C is 300 K. Rows in T-P and T-V
        // share it because LiquidVolume is the liquid's volume at 300 K and 0.1 MPa.
        QTest::newRow("U, T-P, K") << std::int64_t(1) << true << false << false << -33962.286;
        QTest::newRow("U, T-P, degC") << std::int64_t(1) << true << true << false << -33962.286;
        QTest::newRow("U, T-V, K") << std::int64_t(1) << false << false << false << -33962.286;
        QTest::newRow("U, T-V, degC") << std::int64_t(1) << false << true << false << -33962.286;
        QTest::newRow("H, T-P, K, kJ/kg") << std::int64_t(2) << true << false << true << -33960.478;
        QTest::newRow("S, T-P, K") << std::int64_t(3) << true << false << false << 70.417194;
        QTest::newRow("S, T-V, degC, kJ/kg") << std::int64_t(3) << false << true << true << 70.417194;
        QTest::newRow("A, T-P, K") << std::int64_t(4) << true << false << false << -55087.444;
        // G adds P V to A: 0.1 MPa × 18.0773 cm³/mol gives 1.8077 J/mol, so the reference is
        // −55087.444 + 1.8077 = −55085.636.
        QTest::newRow("G = A + PV, T-P, K") << std::int64_t(5) << true << false << false << -55087.444 + 0.1 * 18.07734285631749;
        QTest::newRow("G, T-V, degC, kJ/kg") << std::int64_t(5) << false << true << true << -55087.444 + 0.1 * 18.07734285631749;
    }
    // Checks that the window set the globals to the state entered and that both shown results
    // equal ThermodynamicFunctionAt at that state, in the unit chosen before calculating.
    void thermo1_calculate_showsBothScales()
    {
        QFETCH(std::int64_t, choice);
        QFETCH(bool, tp);
        QFETCH(bool, celsius);
        QFETCH(bool, perKilogram);
        QFETCH(double, reference);
        Thermo1* w = openFresh<Thermo1>(choice);
        if (perKilogram)
            click(w->controls().radio("kJkg"));
        // The T-V branch passes the liquid volume text, so both branches reach the same 300 K, 0.1
        // MPa liquid.
        enterState(w, tp ? Mode::TP : Mode::TV, celsius ? Unit::Celsius : Unit::Kelvin, celsius ? "26.85" : "300",
                   tp ? "0.1" : LiquidVolume);
        calculate(w);
        QCOMPARE(text(w, "warning"), QString());
        // Reads the temperature in kelvin and the molar volume the calculation stored, so a wrong
        // °C conversion or volume solution shows up here as a mismatch with the reference.
        const double X = functionValue(choice, Globals::TempKelvin, Globals::MolarVol);
        QVERIFY2(near(X, reference, 3e-8), qPrintable(Kit::numberText(X)));
        // Casts choice straight to ThermoFunction, so the rows rely on its values lining up with
        // choices 1 to 5. The unit passed matches the radio the test clicked.
        const Procedures::ThermoFunctionResult r = Procedures::ThermodynamicFunctionAt(
            static_cast<Procedures::ThermoFunction>(choice), {Globals::TempKelvin, Globals::PresMPa, Globals::MolarVol},
            perKilogram ? Procedures::EnergyUnit::PerKilogram : Procedures::EnergyUnit::PerMole);
        // Result carries the triple-point scale and Result1 the 25 °C scale, and both must match
        // the routine's text digit for digit.
        QCOMPARE(text(w, "Result"), Kit::numberText(r.tripleScale));
        QCOMPARE(text(w, "Result1"), Kit::numberText(r.roomScale));
    }

    // The Gibbs energy is A + P V: its reference values hold, and G − A is
    // P V also where P V is large.
    void thermo1_gibbsEnergy_isHelmholtzEnergyPlusPV()
    {
        // Checks G against its two reference captions, then against A at a high pressure where a
        // missing P V term would be obvious.
        Thermo1* w = openFresh<Thermo1>(5);
        // Liquid at the triple point (a pressure just above the coexistence
        // pressure, below which the state is the vapour).
        enterState(w, Mode::TP, Unit::Kelvin, "273.16", "0.00061175");
        calculate(w);
        // The triple-point caption gives G(liq) = 0.01102 J/mol on the triple-point scale, checked
        // to 2e-5.
        QVERIFY2(std::fabs(number(w, "Result") - 0.01102) < 2e-5, qPrintable(text(w, "Result")));
        // 25 °C and 0.1 MPa.
        enterState(w, Mode::TP, Unit::Celsius, "25", "0.1");
        calculate(w);
        // The 25 °C scale's caption value, checked to 0.01 J/mol.
        QVERIFY2(std::fabs(number(w, "Result1") - -306687.39) < 0.01, qPrintable(text(w, "Result1")));
        // 1000 MPa, where P V is about 16 kJ/mol.
        enterState(w, Mode::TP, Unit::Kelvin, "300", "1000");
        calculate(w);
        const double G = number(w, "Result");
        // Switches the same window to Helmholtz energy; the entered 300 K and 1000 MPa stay, so
        // the next calculate gives A at the same state as G.
        Globals::WindowChoice = 4;
        reactivate(w);
        calculate(w);
        const double A = number(w, "Result");
        // MPa times cm³/mol is J/mol, so with MolarVol near 16 cm³/mol this is about 16000 J/mol.
        const double PV = 1000 * Globals::MolarVol;
        // Guards that the state really gives a large P V, so the comparison below tests the term
        // rather than a rounding-size difference.
        QVERIFY(PV > 10000);
        QVERIFY2(near(G - A, PV, 1e-9), qPrintable(Kit::numberText(G - A) + " vs " + Kit::numberText(PV)));
    }

    // On the 25 °C scale the functions take the values of the window's
    // reference texts at 25 °C and 0.1 MPa.
    void thermo1_roomScale_matchesTheReferenceTexts_data()
    {
        // Tolerances differ per function: 0.06 J/mol for H, 0.006 J/(mol·K) for S, 0.01 J/mol for
        // the rest.
        QTest::addColumn<std::int64_t>("choice");
        QTest::addColumn<double>("reference");
        QTest::addColumn<double>("tolerance");
        QTest::newRow("H") << std::int64_t(2) << -285831.8 << 0.06;
        QTest::newRow("S") << std::int64_t(3) << 69.95 << 0.006;
        QTest::newRow("U = H - PV") << std::int64_t(1) << -285833.61 << 0.01;
        QTest::newRow("A = U - TS") << std::int64_t(4) << -306689.2 << 0.01;
        QTest::newRow("G = H - TS") << std::int64_t(5) << -306687.39 << 0.01;
    }
    // Reads only Result1, the 25 °C scale, at 25 °C and 0.1 MPa entered in Celsius.
    void thermo1_roomScale_matchesTheReferenceTexts()
    {
        QFETCH(std::int64_t, choice);
        QFETCH(double, reference);
        QFETCH(double, tolerance);
        Thermo1* w = openFresh<Thermo1>(choice);
        enterState(w, Mode::TP, Unit::Celsius, "25", "0.1");
        calculate(w);
        QVERIFY2(std::fabs(number(w, "Result1") - reference) < tolerance, qPrintable(text(w, "Result1")));
    }

    // Checks that reactivation empties both results while keeping the inputs, and that a choice
    // outside the window computes and warns nothing, even when its buttons are pressed.
    void thermo1_reactivation_emptiesResults_andOtherChoicesComputeNothing()
    {
        Thermo1* w = openFresh<Thermo1>(1);
        enterState(w, Mode::TP, Unit::Kelvin, "300", "0.1");
        calculate(w);
        // Kept so the recalculation below can be compared with it text for text.
        const QString shown = text(w, "Result");
        QVERIFY(!shown.isEmpty());
        reactivate(w);
        QCOMPARE(text(w, "Result"), QString());
        QCOMPARE(text(w, "Result1"), QString());
        // No new input was entered, so an equal text shows that the state entries survived
        // reactivation.
        calculate(w);
        QCOMPARE(text(w, "Result"), shown);
        // 9 is outside Thermo1's choices 1 to 5.
        Globals::WindowChoice = 9;
        reactivate(w);
        click(w->controls().button("PushButton1"));   // leaves no message
        // Gives PushButton1 an input to act on, so the second press is checked with something
        // typed too.
        type(w->controls().field("dataEntryPV"), QStringLiteral("0.1"));
        click(w->controls().button("PushButton1"));
        // With choice 9 still active, calculate must leave both results empty and put up no
        // warning.
        calculate(w);
        QCOMPARE(text(w, "warning"), QString());
        QCOMPARE(text(w, "Result"), QString());
        QCOMPARE(text(w, "Result1"), QString());
    }

    // Checks that switching units converts what is shown rather than recomputing, that a repeated
    // click on the selected radio does nothing, and that a round trip returns the original value.
    void thermo1_unitSwitch_convertsTheShownResults()
    {
        Thermo1* w = openFresh<Thermo1>(2);
        // With nothing shown: only the unit texts change.
        click(w->controls().radio("kJkg"));
        QCOMPARE(text(w, "StaticText11"), QStringLiteral("kJ/kg"));
        QCOMPARE(text(w, "Result"), QString());
        click(w->controls().radio("Jmol"));
        QCOMPARE(text(w, "StaticText12"), QStringLiteral("J/mol"));

        enterState(w, Mode::TP, Unit::Kelvin, "300", "0.1");
        calculate(w);
        const double r = number(w, "Result");
        const double r1 = number(w, "Result1");
        // Divides both shown values by M; for example, 2028.107843 J/mol becomes 2028.107843 /
        // 18.01528 ≈ 112.577 kJ/kg.
        click(w->controls().radio("kJkg"));
        QCOMPARE(text(w, "Result"), Kit::numberText(r / M));
        QCOMPARE(text(w, "Result1"), Kit::numberText(r1 / M));
        QCOMPARE(text(w, "StaticText11"), QStringLiteral("kJ/kg"));
        QCOMPARE(text(w, "StaticText12"), QStringLiteral("kJ/kg"));
        // Clicking the selected radio must not divide a second time; the text stays r / M.
        click(w->controls().radio("kJkg"));   // already selected: no second conversion
        QCOMPARE(text(w, "Result"), Kit::numberText(r / M));
        // Back to J/mol multiplies the shown kJ/kg text by M. Matching r within 1e-15 relies on
        // that text keeping full precision.
        click(w->controls().radio("Jmol"));
        // Through the shown texts, which keep every digit.
        QVERIFY(near(number(w, "Result"), r, 1e-15));
        QVERIFY(near(number(w, "Result1"), r1, 1e-15));
        QCOMPARE(text(w, "StaticText11"), QStringLiteral("J/mol"));
    }

    // ------------------------------------------------------- heat capacities

    void thermo2_activation_showsTheChosenPictures_data()
    {
        // first is the choice the window opens with; choice is set afterwards and applied by
        // reactivating.
        QTest::addColumn<std::int64_t>("first");
        QTest::addColumn<std::int64_t>("choice");
        QTest::addColumn<QStringList>("canvases");
        QTest::newRow("6 Cv") << std::int64_t(7) << std::int64_t(6) << QStringList{"CanvasCv"};
        QTest::newRow("7 Cp") << std::int64_t(6) << std::int64_t(7) << QStringList{"CanvasCp1", "CanvasCp2", "CanvasCp3"};
        // 5 and 8 are not Thermo2's choices 6 and 7, so the canvases of the first choice stay
        // shown.
        QTest::newRow("5, after Cp: unchanged") << std::int64_t(7) << std::int64_t(5) << QStringList{"CanvasCp1", "CanvasCp2", "CanvasCp3"};
        QTest::newRow("8, after Cv: unchanged") << std::int64_t(6) << std::int64_t(8) << QStringList{"CanvasCv"};
    }
    // The caption must follow the canvases: one canvas means Cv, three mean Cp.
    void thermo2_activation_showsTheChosenPictures()
    {
        QFETCH(std::int64_t, first);
        QFETCH(std::int64_t, choice);
        QFETCH(QStringList, canvases);
        Thermo2* w = openFresh<Thermo2>(first);
        Globals::WindowChoice = choice;
        reactivate(w);
        QCOMPARE(shownCanvases(w, thermo2Canvases), canvases);
        // The definition caption does not depend on the choice, including its trailing newline.
        QCOMPARE(text(w, "Definition"), QStringLiteral("Definition Heat Capacity:\n"));
        // The caption names the heat capacity shown.
        QCOMPARE(text(w, "Textfunc"), canvases.size() == 1 ? QStringLiteral("Cv") : QStringLiteral("Cp"));
    }

    // reference is in J/(mol K) whatever unit is shown; the test divides by M itself for kJ/kg
    // rows.
    void thermo2_calculate_showsTheHeatCapacity_data()
    {
        QTest::addColumn<std::int64_t>("choice");
        QTest::addColumn<bool>("tp");
        QTest::addColumn<bool>("celsius");
        QTest::addColumn<bool>("perKilogram");
        QTest::addColumn<QString>("t");
        QTest::addColumn<QString>("pv");
        QTest::addColumn<double>("reference");   // J/(mol K)
        // 26.85 °C is 300 K and 426.85 °C is 700 K, so the °C rows repeat the kelvin states. In
        // T-V rows, pv is the molar volume in cm³/mol.
        QTest::newRow("Cv liquid, T-P, K") << std::int64_t(6) << true << false << false << "300" << "0.1" << 74.435238;
        QTest::newRow("Cp liquid, T-P, degC") << std::int64_t(7) << true << true << false << "26.85" << "0.1" << 75.357995;
        QTest::newRow("Cp liquid, T-P, K, kJ/kg") << std::int64_t(7) << true << false << true << "300" << "0.1" << 75.357995;
        QTest::newRow("Cp gas, T-V, K") << std::int64_t(7) << false << false << false << "700" << "1000" << 44.043958;
        QTest::newRow("Cv gas, T-V, degC") << std::int64_t(6) << false << true << false << "426.85" << "1000" << 32.014872;
    }
    // Checks that the routine at the stored state matches the reference, and that the shown text
    // is that value, or that value divided by M, with the matching unit label.
    void thermo2_calculate_showsTheHeatCapacity()
    {
        QFETCH(std::int64_t, choice);
        QFETCH(bool, tp);
        QFETCH(bool, celsius);
        QFETCH(bool, perKilogram);
        QFETCH(QString, t);
        QFETCH(QString, pv);
        QFETCH(double, reference);
        Thermo2* w = openFresh<Thermo2>(choice);
        if (perKilogram)
            click(w->controls().radio("kJkg"));
        enterState(w, tp ? Mode::TP : Mode::TV, celsius ? Unit::Celsius : Unit::Kelvin, t, pv);
        calculate(w);
        QCOMPARE(text(w, "warning"), QString());
        // Choice 6 is Cv and every other row here is 7, Cp.
        const double X = choice == 6 ? Globals::Haar_Cv(Globals::TempKelvin, Globals::MolarVol)
                                     : Globals::Haar_Cp(Globals::TempKelvin, Globals::MolarVol);
        QVERIFY2(near(X, reference, 2e-8), qPrintable(Kit::numberText(X)));
        // For example, Cp = 75.357995 J/(mol K) shows as 75.357995 / 18.01528 ≈ 4.1830 kJ/(kg K).
        QCOMPARE(text(w, "Result"), Kit::numberText(perKilogram ? X / M : X));
        QCOMPARE(text(w, "StaticText11"), perKilogram ? QStringLiteral("kJ/kg K") : QStringLiteral("J/mol K"));
    }

    // Round-trips a Cp result through kJ/kg, then checks reactivation for Cv and for a choice that
    // is not Thermo2's.
    void thermo2_unitSwitch_andReactivation()
    {
        Thermo2* w = openFresh<Thermo2>(7);
        enterState(w, Mode::TP, Unit::Kelvin, "300", "0.1");
        calculate(w);
        const double cp = number(w, "Result");
        click(w->controls().radio("kJkg"));
        QCOMPARE(text(w, "Result"), Kit::numberText(cp / M));
        QCOMPARE(text(w, "StaticText11"), QStringLiteral("kJ/kg K"));
        click(w->controls().radio("Jmol"));
        // Returns to J/mol through the shown text, so full precision must survive both
        // conversions.
        QVERIFY(near(number(w, "Result"), cp, 1e-15));
        QCOMPARE(text(w, "StaticText11"), QStringLiteral("J/mol K"));
        // The other heat capacity, chosen meanwhile: the result is emptied
        // and calculated anew; the panel keeps its inputs.
        Globals::WindowChoice = 6;
        reactivate(w);
        QCOMPARE(text(w, "Result"), QString());
        // The temperature entry keeps its text across reactivation, which is why calculate below
        // needs no new input.
        QCOMPARE(w->controls().field("dataEntryT")->text(), QStringLiteral("300"));
        calculate(w);
        // Cv at 300 K and 0.1 MPa, the same value as the first row of the calculate table.
        QVERIFY(near(number(w, "Result"), 74.435238, 2e-8));
        // A choice outside the window: nothing is computed.
        Globals::WindowChoice = 8;
        // 8 belongs to Thermo3, so calculate here leaves Result empty.
        reactivate(w);
        calculate(w);
        QCOMPARE(text(w, "Result"), QString());
        QCOMPARE(text(w, "warning"), QString());
        click(w->controls().radio("kJkg"));   // empty stays empty
        QCOMPARE(text(w, "Result"), QString());
    }

    // ---------------------------------------------------- special properties

    void thermo3_activation_showsTheChosenProperty_data()
    {
        // One row per Thermo3 choice 8 to 11: the definition, function caption and unit label, and
        // the canvases expected.
        QTest::addColumn<std::int64_t>("choice");
        QTest::addColumn<QStringList>("texts");   // Definition, Textfunc, StaticText11
        QTest::addColumn<QStringList>("canvases");
        QTest::newRow("8 speed of sound") << std::int64_t(8) << QStringList{"Speed of Sound:", "Speed of Sound", "m/s"}
                                          << QStringList{"CanvasSound"};
        QTest::newRow("9 Joule-Thomson") << std::int64_t(9)
                                         << QStringList{"Joule-Thomson Coefficient:", "Joule-Thomson Coefficient", "K/MPa"}
                                         << QStringList{"CanvasJoule"};
        QTest::newRow("10 viscosity") << std::int64_t(10) << QStringList{"Viscosity:", "Viscosity", "Pa\u00B7s"}
                                      << QStringList{"CanvasVisc1", "CanvasVisc2"};
        // The dielectric constant has no unit, so its unit label is empty.
        QTest::newRow("11 dielectric constant") << std::int64_t(11)
            << QStringList{"Definition Static rel. Dielectric Constant:", "Static rel. Dielectric Constant", ""}
            << QStringList{"CanvasDiel"};
    }
    // Opens with choice 10, or with 8 when the row is 10, so that reactivation must change the
    // configuration. Choices 0, 5, 7 and 12, which are not Thermo3's, must then leave it as set.
    void thermo3_activation_showsTheChosenProperty()
    {
        QFETCH(std::int64_t, choice);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, canvases);
        Thermo3* w = openFresh<Thermo3>(choice == 10 ? 8 : 10);
        Globals::WindowChoice = choice;
        reactivate(w);
        // The list sits in parentheses because its braces hold commas that QCOMPARE would
        // otherwise split into extra macro arguments.
        QCOMPARE((QStringList{text(w, "Definition"), text(w, "Textfunc"), text(w, "StaticText11")}), texts);
        QCOMPARE(shownCanvases(w, thermo3Canvases), canvases);
        for (std::int64_t other : {0, 5, 7, 12}) {
            Globals::WindowChoice = other;
            reactivate(w);
            QCOMPARE((QStringList{text(w, "Definition"), text(w, "Textfunc"), text(w, "StaticText11")}), texts);
            QCOMPARE(shownCanvases(w, thermo3Canvases), canvases);
        }
    }

    // tolerance is relative, per its column comment; viscosity rows allow 1e-5 or 2e-5, the others
    // 1e-7.
    void thermo3_calculate_showsTheProperty_data()
    {
        QTest::addColumn<std::int64_t>("choice");
        QTest::addColumn<bool>("tp");
        QTest::addColumn<bool>("celsius");
        QTest::addColumn<QString>("t");
        QTest::addColumn<QString>("pv");
        QTest::addColumn<double>("reference");
        QTest::addColumn<double>("tolerance");   // relative
        QTest::newRow("sound, liquid, T-P, K") << std::int64_t(8) << true << false << "300" << "0.1" << 1501.9785 << 1e-7;
        QTest::newRow("sound, gas, T-V, degC") << std::int64_t(8) << false << true << "426.85" << "1000" << 622.25164 << 1e-7;
        QTest::newRow("Joule-Thomson, liquid, T-P, degC") << std::int64_t(9) << true << true << "26.85" << "0.1" << -0.21996567 << 1e-7;
        QTest::newRow("Joule-Thomson, gas, T-V, K") << std::int64_t(9) << false << false << "700" << "1000" << 6.5544262 << 1e-7;
        // Viscosity in Pa·s, as its unit label says.
        QTest::newRow("viscosity, 298.15 K, T-V, K") << std::int64_t(10) << false << false << "298.15" << "18.06858" << 0.00088974 << 1e-5;
        // 100 °C is 373.15 K, with the volume entered directly.
        QTest::newRow("viscosity, 100 degC, T-V") << std::int64_t(10) << false << true << "100" << "18.797" << 0.00028227 << 2e-5;
        QTest::newRow("dielectric, 298.15 K, T-V") << std::int64_t(11) << false << false << "298.15" << "18.01528" << 78.71351 << 1e-7;
        // Same volume as the row above, but 26.85 °C is 300 K rather than 298.15 K, hence the
        // different value.
        QTest::newRow("dielectric, 26.85 degC, T-V") << std::int64_t(11) << false << true << "26.85" << "18.01528" << 78.09402 << 1e-7;
    }
    // Checks the shown value against the reference within tolerance, then requires the text to
    // equal the routine's result at the stored state, digit for digit.
    void thermo3_calculate_showsTheProperty()
    {
        QFETCH(std::int64_t, choice);
        QFETCH(bool, tp);
        QFETCH(bool, celsius);
        QFETCH(QString, t);
        QFETCH(QString, pv);
        QFETCH(double, reference);
        QFETCH(double, tolerance);
        Thermo3* w = openFresh<Thermo3>(choice);
        enterState(w, tp ? Mode::TP : Mode::TV, celsius ? Unit::Celsius : Unit::Kelvin, t, pv);
        calculate(w);
        QCOMPARE(text(w, "warning"), QString());
        QVERIFY2(near(number(w, "Result"), reference, tolerance), qPrintable(text(w, "Result")));
        // Any choice other than 8, 9 or 10 falls through to Haar_Dielectric; only rows with 11
        // reach it.
        double (*routine)(double, double) = choice == 8 ? Globals::Haar_Sound
                                          : choice == 9 ? Globals::Haar_JouleThomson
                                          : choice == 10 ? Globals::Haar_Viscosity
                                                         : Globals::Haar_Dielectric;
        QCOMPARE(text(w, "Result"), Kit::numberText(routine(Globals::TempKelvin, Globals::MolarVol)));
    }

    // Same reactivation rules as Thermo1: the same choice empties the result while keeping the
    // inputs, and choice 3, outside Thermo3, computes and warns nothing.
    void thermo3_reactivation_emptiesTheResult()
    {
        Thermo3* w = openFresh<Thermo3>(8);
        enterState(w, Mode::TP, Unit::Kelvin, "300", "0.1");
        calculate(w);
        const QString sound = text(w, "Result");
        reactivate(w);
        QCOMPARE(text(w, "Result"), QString());
        calculate(w);
        // Equal text shows that the state entries survived reactivation.
        QCOMPARE(text(w, "Result"), sound);
        Globals::WindowChoice = 3;
        reactivate(w);
        calculate(w);
        QCOMPARE(text(w, "Result"), QString());
        QCOMPARE(text(w, "warning"), QString());
    }

    // ------------------------------------------------ no finite value

    // Where a property has no value at the state point the window shows
    // "no result" in red, never "inf", "nan" or 0; the next calculation
    // with a value shows it in black at the label's size again, and a unit
    // switch empties the "no result".
    void properties_withoutAFiniteValue_showNoResult_data()
    {
        // why is the exact warning text expected under the state point; an empty string means no
        // warning at all.
        QTest::addColumn<std::int64_t>("choice");
        QTest::addColumn<QString>("t");
        QTest::addColumn<QString>("v");
        QTest::addColumn<QString>("why");   // the words under the state point
        // Each row enters T and the molar volume in kelvin. The first five push T to 1e30 K with
        // 15 cm³/mol.
        QTest::newRow("internal energy at 1e30 K") << std::int64_t(1) << "1e30" << "15" << QStringLiteral("extrapolated: outside the range of the equation (260\u20132500 K, up to 3000 MPa, from 15 cm\u00b3/mol)");
        QTest::newRow("enthalpy at 1e30 K") << std::int64_t(2) << "1e30" << "15" << QStringLiteral("extrapolated: outside the range of the equation (260\u20132500 K, up to 3000 MPa, from 15 cm\u00b3/mol)");
        QTest::newRow("entropy at 1e30 K") << std::int64_t(3) << "1e30" << "15" << QStringLiteral("extrapolated: outside the range of the equation (260\u20132500 K, up to 3000 MPa, from 15 cm\u00b3/mol)");
        QTest::newRow("Helmholtz energy at 1e30 K") << std::int64_t(4) << "1e30" << "15" << QStringLiteral("extrapolated: outside the range of the equation (260\u20132500 K, up to 3000 MPa, from 15 cm\u00b3/mol)");
        QTest::newRow("Cv at 1e30 K") << std::int64_t(6) << "1e30" << "15" << QStringLiteral("extrapolated: outside the range of the equation (260\u20132500 K, up to 3000 MPa, from 15 cm\u00b3/mol)");
        // The rows at 1e153 cm³/mol expect no words under the state point, only the red "no
        // result".
        QTest::newRow("Cp at 1e153 cm3/mol") << std::int64_t(7) << "300" << "1e153" << "";
        QTest::newRow("speed of sound at 1e153 cm3/mol") << std::int64_t(8) << "300" << "1e153" << "";
        QTest::newRow("Joule-Thomson at 1e153 cm3/mol") << std::int64_t(9) << "300" << "1e153" << "";
        // Where the state has none, with the reason under the state point: no
        // real speed of sound in the cold compressed liquid far above the
        // melting pressure of ice, no single-phase Joule-Thomson coefficient
        // in a closed volume of liquid + vapour.
        QTest::newRow("speed of sound at 260 K, 15 cm3/mol") << std::int64_t(8) << "260" << "15" << "metastable liquid (ice VI stable): no result: the equation gives Cv, Cp or w\u00B2 \u2264 0 here, outside the range of its data";
        // Choice 9 at 400 K and 1000 cm³/mol must name the two-phase state instead of giving a
        // coefficient.
        QTest::newRow("Joule-Thomson at 400 K, 1000 cm3/mol") << std::int64_t(9) << "400" << "1000" << "liquid + vapour: no single-phase value";
    }
    // Checks three things: the red "no result" and the warning for a state without a value, the
    // black 16-point number after a good state, and that a unit switch empties "no result".
    void properties_withoutAFiniteValue_showNoResult()
    {
        QFETCH(std::int64_t, choice);
        QFETCH(QString, t);
        QFETCH(QString, v);
        QFETCH(QString, why);
        // Choices up to 5 open Thermo1, 6 and 7 Thermo2, and the rest Thermo3. The casts give the
        // conditional operator one common pointer type.
        Kit::Window* w = choice <= 5 ? static_cast<Kit::Window*>(openFresh<Thermo1>(choice))
            : choice <= 7 ? static_cast<Kit::Window*>(openFresh<Thermo2>(choice))
                          : static_cast<Kit::Window*>(openFresh<Thermo3>(choice));
        // Only Thermo1 has the second scale in Result1.
        QStringList results{"Result"};
        if (choice <= 5)
            results << "Result1";

        // Every row enters T-V in kelvin, so t and v go in without conversion.
        enterState(w, Mode::TV, Unit::Kelvin, t, v);
        calculate(w);
        QCOMPARE(text(w, "warning"), why);
        for (const QString& name : results) {
            QLabel* result = w->controls().label(name);
            QCOMPARE(result->text(), QStringLiteral("no result"));
            // The red is compared as the colour's name, so the check depends on the format
            // Kit::textColour returns.
            QCOMPARE(Kit::textColour(result), QStringLiteral("#ff0000"));
        }

        // A good liquid state at 300 K, which must replace "no result" in every result label.
        enterState(w, Mode::TV, Unit::Kelvin, "300", LiquidVolume);
        calculate(w);
        for (const QString& name : results) {
            QLabel* result = w->controls().label(name);
            // A nonzero number proves a value replaced "no result"; no row expects an exact figure
            // here.
            QVERIFY2(Kit::readNumber(result->text()) != 0, qPrintable(result->text()));
            QCOMPARE(Kit::textColour(result), QStringLiteral("#000000"));
            // The font must be back at 16 points after a "no result" display.
            QCOMPARE(result->font().pointSize(), 16);
        }

        // The block runs only when the window returns a kJkg radio; it enters the bad state again
        // before switching.
        if (QRadioButton* kJkg = w->controls().radio("kJkg")) {
            enterState(w, Mode::TV, Unit::Kelvin, t, v);
            calculate(w);
            // Switching units while "no result" is shown must leave the labels empty rather than
            // dividing the words or keeping them.
            click(kJkg);
            for (const QString& name : results)
                QCOMPARE(w->controls().label(name)->text(), QString());
        }
    }

    // ------------------------------------------------ from the start window

    // A new user's path: "next" in the start window, a procedure and "next"
    // in the selection window, then a state point and "calculate".
    void procedure_fromTheStartWindow_data()
    {
        // radio is the procedure's button in the selection window; window is the objectName of the
        // window it should open; result is the label to read.
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("result");
        QTest::addColumn<double>("reference");   // at 300 K and 0.1 MPa; 0: positive
        // References are at 300 K and 0.1 MPa; for the fugacity row this is its FugacityResult
        // label.
        QTest::newRow("fugacities") << "Fugacities" << "FugacityWindow" << "FugacityResult" << 0.003532630;
        QTest::newRow("internal energy") << "InternalEnergy" << "Thermo1" << "Result" << 2026.300108;
        QTest::newRow("enthalpy") << "Enthalpy" << "Thermo1" << "Result" << 2028.107843;
        // Entropy is read from Result1, the 25 °C scale, unlike the other Thermo1 rows.
        QTest::newRow("entropy") << "Entropy" << "Thermo1" << "Result1" << 70.41614461;
        QTest::newRow("Helmholtz energy") << "HelmholtzEnergy" << "Thermo1" << "Result" << -96.57972503;
        QTest::newRow("Gibbs energy") << "GibbsEnergy" << "Thermo1" << "Result" << -94.77199073;
        QTest::newRow("Cv") << "HeatCapacityV" << "Thermo2" << "Result" << 74.435238;
        QTest::newRow("Cp") << "HeatCapacityP" << "Thermo2" << "Result" << 75.357995;
        QTest::newRow("speed of sound") << "SpeedSound" << "Thermo3" << "Result" << 1501.9785;
        QTest::newRow("Joule-Thomson") << "JouleThomson" << "Thermo3" << "Result" << -0.21996567;
        // A reference of 0 asks only that the value be positive.
        QTest::newRow("viscosity") << "Viscosity" << "Thermo3" << "Result" << 0.0;
        QTest::newRow("dielectric constant") << "Dielectric" << "Thermo3" << "Result" << 0.0;
    }
    // Follows the user path from program start: continue in the start window, pick a procedure and
    // press next in the selection window, then calculate in the window that opened.
    void procedure_fromTheStartWindow()
    {
        QFETCH(QString, radio);
        QFETCH(QString, window);
        QFETCH(QString, result);
        QFETCH(double, reference);
        // Closes everything first so that only the window this path opens can match the search
        // below.
        closeAllWindows();
        startProgram();
        Start* start = Kit::existing<Start>();
        activate(start);
        // continue1 leads from the start window to the selection window, which must then exist.
        click(start->controls().button("continue1"));
        Selection* selection = Kit::existing<Selection>();
        QVERIFY(selection);
        activate(selection);
        click(selection->controls().radio(radio));
        click(selection->controls().button("PushButton1"));
        Kit::Window* w = nullptr;
        // Searches the visible top-level widgets by objectName. qobject_cast gives null for a
        // match that is not a Kit::Window, and QVERIFY below then fails.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == window && top->isVisible())
                w = qobject_cast<Kit::Window*>(top);
        QVERIFY(w);
        activate(w);
        enterState(w, Mode::TP, Unit::Kelvin, "300", "0.1");
        calculate(w);
        QCOMPARE(text(w, "warning"), QString());
        // The Latin-1 buffer lives until the end of the full expression, long enough for number to
        // read the name.
        const double x = number(w, result.toLatin1().constData());
        // A zero reference checks only the sign, for rows without a fixed figure.
        if (reference == 0)
            QVERIFY2(x > 0, qPrintable(text(w, result.toLatin1().constData())));
        else
            QVERIFY2(near(x, reference, 1e-6), qPrintable(text(w, result.toLatin1().constData())));
    }
};

// Creates App before the test object so the application exists before any window is opened. qExec
// returns nonzero when any test fails, and that value becomes the exit code.
int main(int argc, char** argv)
{
    App app(argc, argv);
    ThermoWindowsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "thermo_windows_test.moc"
