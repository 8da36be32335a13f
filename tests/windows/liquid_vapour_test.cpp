// The liquid-vapour equilibrium window, driven as a user would.
#include "App.h"
#include "Coexistence.h"
#include "CoexistenceRunner.h"
#include "Globals.h"
#include "LiquidVapourEq.h"
#include "WindowTestSupport.h"

#include <cmath>

using namespace TestKit;

namespace {

// The exact warning text that calculate shows whenever it rejects its inputs. The tests compare it
// in full, so any change to the window's wording must be made here as well.
const QString Validation = QStringLiteral("warning: put a number for molar volume and temperature (below Th)");
// The eight result labels that calculate fills. verifyResultsEmpty walks this list, so a new
// result label is only covered once it is added here.
const char* const ResultLabels[] = {"Answer", "tensions", "frac1", "frac2", "MolarV1", "MolarV2", "Dens1", "Dens2"};

// Reads back, through Kit::shownNumber, the number that a label shows. Checks built on it compare
// against what the user sees, not against the label's full text.
double number(QLabel* label) { return Kit::shownNumber(label); }

// Relative closeness measured against b. For example, near(100.1, 100, 2e-3) holds because 0.1 <=
// 0.2. When b is zero, only exact equality passes.
bool near(double a, double b, double relative) { return std::abs(a - b) <= relative * std::abs(b); }

} // namespace

// A Qt Test class: each private slot is one test case, and main runs them through QTest::qExec.
// Every case except the layout check opens its own window into w through open(). cleanup closes
// all windows afterwards, so nothing carries from one case to the next.
class LiquidVapourTest : public QObject {
    Q_OBJECT

    LiquidVapourEq* w = nullptr;

    // Control lookups by object name in the window's control set. They dereference w, so a window
    // must already be open.
    QLabel* label(const char* name) { return w->controls().label(QString::fromLatin1(name)); }
    QLineEdit* field(const char* name) { return w->controls().field(QString::fromLatin1(name)); }
    QRadioButton* radio(const char* name) { return w->controls().radio(QString::fromLatin1(name)); }

    void open()
    {
        // The window is activated so that typed text and clicks reach it. Every case except
        // layout_matchesItsTable goes through here first.
        w = Kit::open<LiquidVapourEq>();
        activate(w);
    }

    // Types a molar volume and asks for its homogenization temperature.
    void homogenization(const QString& volume)
    {
        // The volume is typed before calTh is clicked, so the click works on the new volume.
        type(field("DataEntryV"), volume);
        click(w->controls().button("calTh"));
    }

    void calculate()
    {
        // Clicking disables the button while the search runs (search_staleResults_andClosing
        // relies on this). Waiting up to 30 s for it to be enabled again is how every case knows
        // the result, or the warning, is in place.
        QPushButton* button = w->controls().button("calculate");
        click(button);
        QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 30000);
    }

    void verifyResultsEmpty()
    {
        // The label's name is passed as the failure message, so a failure points at the label that
        // still holds text.
        for (const char* name : ResultLabels)
            QVERIFY2(Kit::fullText(label(name)).isEmpty(), name);
    }

private slots:
    // Runs after every test function and after every data row, so no window or search outlives its
    // case.
    void cleanup() { closeAllWindows(); }

    // The window is checked before activation for its title, its content size against the design,
    // every control's place against its table, the absence of a maximize button and Kelvin as the
    // default unit.
    void layout_matchesItsTable()
    {
        w = Kit::open<LiquidVapourEq>();
        QCOMPARE(w->windowTitle(), QStringLiteral("Liquid Vapour Equilibrium"));
        QCOMPARE(contentSize(w), QSize(LiquidVapourEq::design.width, LiquidVapourEq::design.height));
        const QString mismatch = layoutMismatch(w, LiquidVapourEq::controlTable());
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(radio("Kelvin")->isChecked());
        // The unit captions and the warning's red colour are read only after the window has been
        // activated.
        activate(w);
        QCOMPARE(Kit::fullText(label("StaticText1")), QStringLiteral("cm\u00B3/mol"));
        QCOMPARE(Kit::fullText(label("StaticText5")), QStringLiteral("cm\u00B3/mol"));
        QCOMPARE(Kit::fullText(label("StaticText7")), QStringLiteral("g/cm\u00B3"));
        QCOMPARE(Kit::textColour(label("warning")), QStringLiteral("#ff0000"));
    }

    void homogenizationTemperature_ofAMolarVolume()
    {
        open();
        homogenization("18.8");
        // calTh stores the typed volume in the shared Globals::MolarVol. The density label shows
        // 18.01528 / 18.8, about 0.958 g/cm³.
        QCOMPARE(Globals::MolarVol, 18.8);
        QCOMPARE(Kit::fullText(label("Density")),
                 QStringLiteral("corresponding density = ") + Kit::numberText(18.01528 / 18.8) + QStringLiteral(" g/cm\u00B3"));
        // On the equation: the coexisting liquid volume there is 18.8.
        const double Th = Globals::LiquidVapourAtVolume(18.8).T;
        // Th is shown in Celsius: the Kelvin value from LiquidVapourAtVolume minus 273.15. Solving
        // at that Th must give back a liquid volume within 1e-10 of 18.8.
        QCOMPARE(Kit::fullText(label("nummerTh")), Kit::numberText(Th - 273.15));
        QVERIFY(std::abs(Globals::LiquidVapourAt(Th).VLiquid - 18.8) < 1e-10);
        QCOMPARE(Kit::textColour(label("nummerTh")), QStringLiteral("#000000"));

        homogenization("18.0");   // denser than saturated liquid anywhere
        // When no Th exists, nummerTh shows "error" in red. A later calculate then meets the
        // validation warning because there is no homogenization temperature.
        QCOMPARE(Kit::fullText(label("nummerTh")), QStringLiteral("error"));
        QCOMPARE(Kit::textColour(label("nummerTh")), QStringLiteral("#ff0000"));
        type(field("DataEntryT"), "300");
        calculate();
        QCOMPARE(Kit::fullText(label("warning")), Validation);

        homogenization("1000");
        QCOMPARE(Kit::textColour(label("nummerTh")), QStringLiteral("#000000"));
        // Emptying the volume to 0 reduces the density label to its caption alone. Th stays shown,
        // so the Th display is not tied to every edit of the volume.
        type(field("DataEntryV"), "0");
        QCOMPARE(Kit::fullText(label("Density")), QStringLiteral("corresponding density"));
        QVERIFY(!Kit::fullText(label("nummerTh")).isEmpty());   // the shown temperature stays
    }

    // One row per case. The kelvin column is the absolute temperature the window must use: 50 C
    // gives 323.15 K, so the first two rows must agree. The rows range from a liquid-like 18.8
    // cm³/mol to 1e5 cm³/mol, and from 0.02 C up to 640 K.
    void equilibrium_belowHomogenization_data()
    {
        QTest::addColumn<QString>("volume");
        QTest::addColumn<QString>("temperature");
        QTest::addColumn<bool>("celsius");
        QTest::addColumn<double>("kelvin");
        QTest::newRow("18.8 at 50 C") << "18.8" << "50" << true << 50 + 273.15;
        QTest::newRow("18.8 at 323.15 K") << "18.8" << "323.15" << false << 323.15;
        QTest::newRow("18.8 at 373.2 K") << "18.8" << "373.2" << false << 373.2;
        QTest::newRow("1000 at 400 K") << "1000" << "400" << false << 400.0;
        QTest::newRow("50 at 640 K") << "50" << "640" << false << 640.0;
        QTest::newRow("1e5 at 0.02 C") << "1e5" << "0.02" << true << 0.02 + 273.15;
    }
    void equilibrium_belowHomogenization()
    {
        QFETCH(QString, volume);
        QFETCH(QString, temperature);
        QFETCH(bool, celsius);
        QFETCH(double, kelvin);
        open();
        // The unit is chosen before anything is typed, because switching units empties the
        // temperature field and the results.
        if (celsius)
            click(radio("Celsius"));
        homogenization(volume);
        type(field("DataEntryT"), temperature);
        calculate();
        QVERIFY(Kit::fullText(label("warning")).isEmpty());

        // The shown pressure must lie within 0.2% of SaturationP. At that pressure, the residual
        // of Function_LV must also vanish to within 1e-9 of P.
        const double P = number(label("Answer"));
        QVERIFY2(near(P, Globals::SaturationP(kelvin), 2e-3), qPrintable(Kit::fullText(label("Answer"))));
        QCOMPARE(Kit::textColour(label("Answer")), QStringLiteral("#000000"));
        QVERIFY(std::abs(Globals::Function_LV(0, kelvin, P)) < 1e-9 * P);

        const double V = Kit::readNumber(volume);
        const double VL = number(label("MolarV1"));
        const double VV = number(label("MolarV2"));
        // The typed volume must fall strictly between the liquid and vapour molar volumes;
        // otherwise no two-phase split exists. Each density is 18.01528 divided by its molar
        // volume.
        QVERIFY(VL > 0 && VL < V && V < VV);
        QCOMPARE(Kit::fullText(label("Dens1")), Kit::numberText(18.01528 / VL));
        QCOMPARE(Kit::fullText(label("Dens2")), Kit::numberText(18.01528 / VV));

        // Volume fractions: the liquid's amount from the lever rule, times
        // its molar volume, over the whole volume; the two sum to 1.
        const double phi = number(label("frac1"));
        // A worked example: with VL = 20, VV = 1000 and V = 100, the liquid amount is 900/980 =
        // 0.918, so phi = 0.918 * 20 / 100 = 0.184.
        const double liquidAmount = (VV - V) / (VV - VL);
        QVERIFY(near(phi, liquidAmount * VL / V, 1e-12));
        QVERIFY(phi > 0 && phi < 1);
        QVERIFY(std::abs(phi + number(label("frac2")) - 1.0) < 1e-12);
        // The surface tension is compared as text with Haar_SurfaceTension at the Kelvin
        // temperature.
        QCOMPARE(Kit::fullText(label("tensions")), Kit::numberText(Globals::Haar_SurfaceTension(kelvin)));
    }

    // Where the search ends on no coexistence point (at 646.6 K its liquid
    // solve fails), the window shows the direct solution of the phase
    // equilibrium.
    void directSolution_whereTheSearchFindsNone()
    {
        open();
        homogenization("50");
        type(field("DataEntryT"), "646.6");
        // The search runs here directly, over the same span from a down to 0.999a. This confirms
        // the precondition that it fails or leaves a non-positive liquid volume. If that ever
        // stops holding, this case no longer tests the fallback.
        const double a = Globals::SaturationP(646.6);
        const Globals::CoexistenceResult search = Globals::SeekCoexistence(0, Globals::Sought::Pressure, 646.6, 0.0, a, 0.999 * a);
        QVERIFY(!search.converged || !(Globals::MolarVolumes[0] > 0));
        calculate();
        // The expected values come from LiquidVapourAt(646.6), which must report that it found a
        // solution.
        const Globals::Coexistence c = Globals::LiquidVapourAt(646.6);
        QVERIFY(c.found);
        QCOMPARE(Kit::fullText(label("Answer")), Kit::numberText(c.P));
        QCOMPARE(Kit::textColour(label("Answer")), QStringLiteral("#000000"));
        QCOMPARE(Kit::fullText(label("MolarV1")), Kit::numberText(c.VLiquid));
        QCOMPARE(Kit::fullText(label("MolarV2")), Kit::numberText(c.VVapour));
        QCOMPARE(Kit::fullText(label("Dens1")), Kit::numberText(18.01528 / c.VLiquid));
        const double phi = number(label("frac1"));
        // The lever rule from equilibrium_belowHomogenization, rearranged with V = 50. (50 -
        // VV)/(VL - VV) equals (VV - 50)/(VV - VL).
        QVERIFY(near(phi, c.VLiquid * (50 - c.VVapour) / (50 * (c.VLiquid - c.VVapour)), 1e-12));
        QVERIFY(phi > 0 && phi < 1);
        QCOMPARE(Kit::fullText(label("tensions")), Kit::numberText(Globals::Haar_SurfaceTension(646.6)));
    }

    // With the homogenization temperature taken from the equation itself,
    // close below it the volume still splits into the two phases: the
    // liquid's volume fraction stays between 0 and 1 (with the saturation
    // correlation's Th, 646.97 K for 50 cm3/mol, it did not at 646.87 K).
    void fractions_closeBelowTheHomogenizationTemperature()
    {
        open();
        homogenization("50");
        // Th is read back from the shown Celsius text, so it is the displayed rounded value. Each
        // test temperature is then typed 0.01, 0.1 and 5 K below it.
        const double Th = number(label("nummerTh")) + 273.15;
        for (const double below : {0.01, 0.1, 5.0}) {
            type(field("DataEntryT"), Kit::numberText(Th - below));
            calculate();
            QCOMPARE(Kit::textColour(label("frac1")), QStringLiteral("#000000"));
            const double phi = number(label("frac1"));
            QVERIFY2(phi > 0 && phi < 1, qPrintable(label("frac1")->text()));
            QVERIFY(number(label("MolarV1")) < 50);
        }
    }

    // Each row must end in the validation warning with every result empty. "=Th" is replaced by
    // the shown Th text, typed in Celsius because that row chooses Celsius. The last two rows
    // change the state after calTh has run.
    void validation_data()
    {
        QTest::addColumn<QString>("volume");
        QTest::addColumn<bool>("calTh");
        QTest::addColumn<QString>("temperature");
        QTest::addColumn<bool>("celsius");
        QTest::newRow("at the homogenization temperature") << "18.8" << true << "=Th" << true;
        QTest::newRow("above it") << "18.8" << true << "374" << false;
        QTest::newRow("at the triple point") << "18.8" << true << "273.16" << false;
        QTest::newRow("0.01 C") << "18.8" << true << "0.01" << true;
        QTest::newRow("below it") << "18.8" << true << "273" << false;
        QTest::newRow("no temperature") << "18.8" << true << "" << false;
        QTest::newRow("no homogenization temperature") << "18.8" << false << "300" << false;
        QTest::newRow("volume 0 after calTh") << "0" << true << "300" << false;
    }
    void validation()
    {
        QFETCH(QString, volume);
        QFETCH(bool, calTh);
        QFETCH(QString, temperature);
        QFETCH(bool, celsius);
        open();
        if (celsius)
            click(radio("Celsius"));
        // Th is always computed for 18.8 first. The row's volume then overwrites the field, so
        // "volume 0 after calTh" keeps a Th while the volume is 0.
        homogenization("18.8");
        if (temperature == QStringLiteral("=Th"))
            temperature = Kit::fullText(label("nummerTh"));
        if (!calTh)
            click(w->controls().button("Clear"));
        type(field("DataEntryV"), volume);
        type(field("DataEntryT"), temperature);
        calculate();
        QCOMPARE(Kit::fullText(label("warning")), Validation);
        verifyResultsEmpty();
    }

    void unitAndClear_emptyWhatTheyShould()
    {
        open();
        homogenization("18.8");
        const QString th = Kit::fullText(label("nummerTh"));
        type(field("DataEntryT"), "320");
        calculate();
        QVERIFY(!Kit::fullText(label("Answer")).isEmpty());

        // Switching the unit empties the temperature and all results. It keeps the volume and Th,
        // and relabels the unit caption StaticText12.
        click(radio("Celsius"));
        QCOMPARE(Kit::fullText(label("StaticText12")), QStringLiteral("\u00B0Celsius"));
        QVERIFY(field("DataEntryT")->text().isEmpty());
        verifyResultsEmpty();
        QCOMPARE(field("DataEntryV")->text(), QStringLiteral("18.8"));
        QCOMPARE(Kit::fullText(label("nummerTh")), th);

        type(field("DataEntryT"), "50");
        calculate();
        QVERIFY(!Kit::fullText(label("frac1")).isEmpty());
        click(radio("Kelvin"));
        QCOMPARE(Kit::fullText(label("StaticText12")), QStringLiteral("Kelvin"));
        QVERIFY(field("DataEntryT")->text().isEmpty());
        verifyResultsEmpty();

        type(field("DataEntryT"), "300");
        calculate();
        // Any change to the temperature empties the results at once. The calculate that follows
        // fills them again before 1000 K is tried.
        type(field("DataEntryT"), "301");   // a changed temperature empties the results
        verifyResultsEmpty();
        calculate();
        type(field("DataEntryT"), "1000");
        calculate();
        // 1000 K lies above Th, so calculate refuses it.
        QCOMPARE(Kit::fullText(label("warning")), Validation);
        // Clear empties the fields, the warning, Th and the results, and returns the unit to
        // Kelvin.
        click(w->controls().button("Clear"));
        for (const char* name : {"warning", "nummerTh"})
            QVERIFY2(Kit::fullText(label(name)).isEmpty(), name);
        QVERIFY(field("DataEntryV")->text().isEmpty());
        QVERIFY(field("DataEntryT")->text().isEmpty());
        verifyResultsEmpty();
        QVERIFY(radio("Kelvin")->isChecked());
    }

    // A search runs off the user-interface thread; a result whose inputs
    // changed meanwhile is dropped; closing the window mid-search is safe.
    void search_staleResults_andClosing()
    {
        open();
        homogenization("18.8");
        type(field("DataEntryT"), "320");
        QPushButton* button = w->controls().button("calculate");
        click(button);
        // The button stays disabled while the search is running. Changing the temperature now
        // makes the finished result stale, so the results stay empty when the button returns.
        QVERIFY(!button->isEnabled());
        type(field("DataEntryT"), "330");
        QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 30000);
        verifyResultsEmpty();
        click(button);
        w->close();
        // Processes pending deferred deletions so the window is actually destroyed while the
        // second search is still running. The case then waits until the runner reports no pending
        // searches.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_COMPARE_WITH_TIMEOUT(CoexistenceRunner::pending(), 0, 30000);
    }
};

int main(int argc, char** argv)
{
    // The application object is built before the test object, since the windows under test need
    // it.
    App app(argc, argv);
    LiquidVapourTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "liquid_vapour_test.moc"
