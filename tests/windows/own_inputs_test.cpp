// A window computes from what it shows: an edit in another window, which
// writes the shared state, changes no result of a window whose own inputs
// stayed the same.  Each case is done as a user would, and gives the same
// result before and after the other window's edit.
#include "App.h"
#include "FugacityWindow.h"
#include "Globals.h"
#include "Isochore.h"
#include "LiquidVapourEq.h"
#include "MathAnal.h"
#include "MathAnalT.h"
#include "Openers.h"
#include "PanelTestSupport.h"
#include "PressuresWindow.h"
#include "Selection.h"
#include "TemperatureWindow.h"
#include "Thermo1.h"
#include "VolumeWindow.h"
#include "WindowTestSupport.h"

using namespace TestKit;
using namespace PanelTest;

namespace {

// Opens the window of a procedure through the selection window and makes
// it the active one.
template <class W>
W* choose(const char* procedure)
{
    Selection* s = Kit::open<Selection>();
    activate(s);
    click(s->controls().radio(procedure));
    click(s->controls().button("PushButton1"));
    W* w = Kit::existing<W>();
    if (w)
        activate(w);
    return w;
}

QStringList rows(const Kit::TextListModel* list)
{
    QStringList out;
    for (int row = 0; row < list->rowCount(); ++row)
        out << list->cell(row, 0) + QStringLiteral(", ") + list->cell(row, 1);
    return out;
}

} // namespace

class OwnInputsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { Globals::ResetSharedState(); }
    void cleanup() { closeAllWindows(); }

    // The Gibbs energy at 300 K and 0.1 MPa, before and after 25 is typed
    // into the liquid-vapour window's molar volume.
    void gibbsEnergy_afterAnEditInTheLiquidVapourWindow()
    {
        Thermo1* gibbs = choose<Thermo1>("GibbsEnergy");
        QVERIFY(gibbs);
        click(gibbs->controls().radio("kJkg"));
        enterState(gibbs, Mode::TP, Unit::Kelvin, "300", "0.1");
        PanelTest::calculate(gibbs);
        const QString before = text(gibbs, "Result");
        const QString before1 = text(gibbs, "Result1");
        QVERIFY2(Kit::readNumber(before) < 0 && Kit::readNumber(before1) < 0, qPrintable(before + " " + before1));

        LiquidVapourEq* lv = choose<LiquidVapourEq>("LiquidVapour");
        QVERIFY(lv);
        type(lv->controls().field("DataEntryV"), "25");
        QCOMPARE(Globals::MolarVol, 25.0);   // the hand-on still happens

        activate(gibbs);
        QCOMPARE(text(gibbs, "Result"), QString());   // activation empties the results
        PanelTest::calculate(gibbs);
        QCOMPARE(text(gibbs, "warning"), QString());
        QCOMPARE(text(gibbs, "Result"), before);
        QCOMPARE(text(gibbs, "Result1"), before1);
    }

    // The temperature window's unit buttons, before and after 500 is typed
    // into the pressure window's temperature.
    void temperatureUnits_afterAnEditInThePressureWindow()
    {
        TemperatureWindow* t = choose<TemperatureWindow>("Temperatures");
        QVERIFY(t);
        type(t->controls().field("dataEntry"), "18.07734285631749");
        type(t->controls().field("dataEntry1"), "0.1");
        click(t->controls().radio("Choice0"));
        click(t->controls().radio("Celsius"));
        click(t->controls().button("calculate"));
        const QString celsius = text(t, "Result");
        QVERIFY2(std::abs(Kit::readNumber(celsius) - 26.85) < 1e-6, qPrintable(celsius));
        click(t->controls().radio("Kelvin"));
        const QString kelvin = text(t, "Result");
        QVERIFY2(std::abs(Kit::readNumber(kelvin) - 300) < 1e-6, qPrintable(kelvin));

        PressuresWindow* p = choose<PressuresWindow>("Pressures");
        QVERIFY(p);
        type(p->controls().field("dataEntry1"), "500");
        QCOMPARE(Globals::TempKelvin, 500.0);

        activate(t);
        click(t->controls().radio("Celsius"));
        QCOMPARE(text(t, "Result"), celsius);
        click(t->controls().radio("Kelvin"));
        QCOMPARE(text(t, "Result"), kelvin);
    }

    // The isochore, before and after a "clear" in a state-point window.
    void isochore_afterAClearElsewhere()
    {
        PressuresWindow* p = choose<PressuresWindow>("Pressures");
        QVERIFY(p);
        type(p->controls().field("dataEntry"), "18");
        click(p->controls().button("PushButton1"));
        Isochore* iso = Kit::existing<Isochore>();
        activate(iso);
        type(iso->controls().field("minimum"), "0");
        type(iso->controls().field("maximum"), "100");
        type(iso->controls().field("interval"), "10");
        click(iso->controls().button("calculate"));
        const QString volume = text(iso, "ResultV");
        const QString density = text(iso, "ResultV1");
        const QStringList table = rows(iso->controls().listModel("ListBox1"));
        QCOMPARE(volume, QStringLiteral("18"));
        QCOMPARE(table.size(), 11);

        FugacityWindow* fugacity = choose<FugacityWindow>("Fugacities");
        QVERIFY(fugacity);
        click(fugacity->controls().button("Clear"));
        QCOMPARE(Globals::MolarVol, 0.0);

        activate(iso);
        QCOMPARE(text(iso, "ResultV"), volume);
        QCOMPARE(text(iso, "ResultV1"), density);
        QVERIFY(!text(iso, "ResultV1").contains(QStringLiteral("inf")));
        click(iso->controls().button("calculate"));
        QCOMPARE(rows(iso->controls().listModel("ListBox1")), table);
    }

    // The analysis windows list the zero function of their parents' inputs,
    // before and after other windows store other values.
    void analysisLists_afterEditsElsewhere()
    {
        VolumeWindow* v = choose<VolumeWindow>("MolarVolumes");
        type(v->controls().field("dataEntryP"), "0.1");
        type(v->controls().field("dataEntryT"), "300");
        click(v->controls().button("Analysis"));
        MathAnal* a = Kit::existing<MathAnal>();
        activate(a);
        click(a->controls().button("calculate"));
        const QStringList volumeList = rows(a->controls().listModel("ListBox1"));
        QCOMPARE(volumeList.size(), 501);

        TemperatureWindow* t = choose<TemperatureWindow>("Temperatures");
        type(t->controls().field("dataEntry"), "18");
        type(t->controls().field("dataEntry1"), "10");
        click(t->controls().button("Analysis"));
        MathAnalT* at = Kit::existing<MathAnalT>();
        activate(at);
        click(at->controls().button("calculate"));
        const QStringList temperatureList = rows(at->controls().listModel("ListBox1"));
        QCOMPARE(temperatureList.size(), 1001);

        PressuresWindow* p = choose<PressuresWindow>("Pressures");
        type(p->controls().field("dataEntry"), "25");
        type(p->controls().field("dataEntry1"), "500");
        click(p->controls().button("calculate"));
        QVERIFY(Globals::PresMPa != 0.1 && Globals::PresMPa != 10);

        activate(a);
        click(a->controls().button("calculate"));
        QCOMPARE(rows(a->controls().listModel("ListBox1")), volumeList);
        activate(at);
        click(at->controls().button("calculate"));
        QCOMPARE(rows(at->controls().listModel("ListBox1")), temperatureList);
    }
};

int main(int argc, char** argv)
{
    App app(argc, argv);
    OwnInputsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "own_inputs_test.moc"
