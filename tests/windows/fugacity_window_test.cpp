// The fugacity window: from an empty window to the fugacity and its
// coefficient, in both modes and both temperature units.
#include "App.h"
#include "FugacityWindow.h"
#include "Globals.h"
#include "PanelTestSupport.h"
#include "WindowTestSupport.h"

using namespace TestKit;
using namespace PanelTest;

namespace {

// Each test starts from the same place: every other window is closed and the shared globals are
// reset before the window opens. The calculation reads those globals, so values a previous test
// left in them could otherwise change the result.
FugacityWindow* openFresh()
{
    closeAllWindows();
    Globals::ResetSharedState();
    FugacityWindow* w = Kit::open<FugacityWindow>();
    activate(w);
    return w;
}

} // namespace

class FugacityWindowTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { closeAllWindows(); }

    void opening_showsTheDesignedWindow()
    {
        FugacityWindow* w = openFresh();
        // The window's size and title are fixed. `layoutMismatch` returns an empty string only
        // when every control matches the window's control table, and otherwise the text shown on
        // failure.
        QCOMPARE(contentSize(w), QSize(460, 685));
        QCOMPARE(w->windowTitle(), QStringLiteral("Fugacity H2O"));
        const QString mismatch = layoutMismatch(w, FugacityWindow::controlTable());
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        for (const char* canvas : {"Canvas1", "Canvas2", "Canvas3", "Canvas4"})
            QVERIFY(!w->controls().canvas(canvas)->isHidden());
    }

    // 300 K and 0.1 MPa, entered as pressure or as the liquid's molar volume.
    void calculate_showsFugacityAndCoefficient_data()
    {
        // `tp` picks pressure entry over molar-volume entry. `celsius` picks the unit of `t`. `pv`
        // holds the pressure in MPa or the molar volume, depending on the mode.
        QTest::addColumn<bool>("tp");
        QTest::addColumn<bool>("celsius");
        QTest::addColumn<QString>("t");
        QTest::addColumn<QString>("pv");
        QTest::newRow("T-P, kelvin") << true << false << "300" << "0.1";
        // 26.85 degrees Celsius plus 273.15 is 300 K, so the Celsius rows must reach the same
        // state point as the kelvin rows.
        QTest::newRow("T-P, degC") << true << true << "26.85" << "0.1";
        // 18.07734285631749 is the molar volume that the test expects at 300 K and 0.1 MPa.
        QTest::newRow("T-V, kelvin") << false << false << "300" << "18.07734285631749";
        QTest::newRow("T-V, degC") << false << true << "26.85" << "18.07734285631749";
    }
    void calculate_showsFugacityAndCoefficient()
    {
        QFETCH(bool, tp);
        QFETCH(bool, celsius);
        QFETCH(QString, t);
        QFETCH(QString, pv);
        FugacityWindow* w = openFresh();
        enterState(w, tp ? Mode::TP : Mode::TV, celsius ? Unit::Celsius : Unit::Kelvin, t, pv);
        calculate(w);
        QCOMPARE(text(w, "warning"), QString());
        // The routine gets the state point as the state-point button left it.
        QCOMPARE(Globals::TempKelvin, 300.0);
        // In T-V mode the pressure is derived from the volume, so it is compared within a
        // tolerance rather than exactly.
        QVERIFY(near(Globals::PresMPa, 0.1, 2e-8));
        QVERIFY(near(Globals::MolarVol, 18.07734285631749, 1e-11));
        // The fugacity is recomputed from the same globals, so the shown text must equal
        // `Kit::numberText`'s formatting of that exact value.
        const double f = Globals::Haar_Fugacity(Globals::TempKelvin, Globals::PresMPa, Globals::MolarVol);
        QCOMPARE(text(w, "FugacityResult"), Kit::numberText(f));
        // The coefficient is the fugacity over the pressure: 0.003532630 / 0.1 gives 0.03532630.
        QCOMPARE(text(w, "CoefficientResult"), Kit::numberText(f / Globals::PresMPa));
        QVERIFY2(near(f, 0.003532630, 1e-6), qPrintable(Kit::numberText(f)));
        QVERIFY(near(number(w, "CoefficientResult"), 0.03532630, 1e-6));
    }

    // The window has no activation handler and ignores WindowChoice.
    void results_stayWhenTheWindowComesBack()
    {
        FugacityWindow* w = openFresh();
        enterState(w, Mode::TP, Unit::Kelvin, "400", "0.1");
        calculate(w);
        const QString f = text(w, "FugacityResult");
        const QString phi = text(w, "CoefficientResult");
        QVERIFY(!f.isEmpty());
        // Any value in `WindowChoice` should have no effect on this window.
        Globals::WindowChoice = 7;
        reactivate(w);
        QCOMPARE(text(w, "FugacityResult"), f);
        QCOMPARE(text(w, "CoefficientResult"), phi);
        QCOMPARE(text(w, "Definition"), QStringLiteral("Definition Fugacity Coefficient:"));
        // Vapour at low pressure is nearly ideal.
        QVERIFY(number(w, "CoefficientResult") < 1);
        QVERIFY(number(w, "CoefficientResult") > 0.98);
        // With the inputs unchanged, Return leaves the fugacity text as it was.
        pressReturn(w);
        QCOMPARE(text(w, "FugacityResult"), f);
    }
};

int main(int argc, char** argv)
{
    App app(argc, argv);
    FugacityWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "fugacity_window_test.moc"
