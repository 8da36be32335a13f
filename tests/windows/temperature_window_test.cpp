// The temperature window and its analysis list, driven as a user would.
#include "App.h"
#include "Globals.h"
#include "MathAnalT.h"
#include "Openers.h"
#include "Selection.h"
#include "TemperatureWindow.h"
#include "WindowTestSupport.h"

#include <QScreen>
#include <QTreeView>

#include <cmath>

using namespace TestKit;

namespace {

// The warning names only what is missing.
const QString MissingVolume = QStringLiteral("warning: put a number for molar volume");
const QString MissingPressure = QStringLiteral("warning: put a number for pressure");
const QString SelectFirstApproach = QStringLiteral("select a first approach");
const QString ChangeFirstApproach = QStringLiteral("Change first approach");
const QString Celsius = QStringLiteral("\u00B0Celsius");
// A liquid volume at 0.1 MPa whose temperature is 300 K.
const QString LiquidAt300K = QStringLiteral("18.07734285631749");

// The window's controls by name.
struct Temperature {
    TemperatureWindow* w;
    QLineEdit* field(const char* name) const { return w->controls().field(name); }
    QLabel* label(const char* name) const { return w->controls().label(name); }
    QRadioButton* radio(const char* name) const { return w->controls().radio(name); }
    QPushButton* button(const char* name) const { return w->controls().button(name); }
    QString text(const char* name) const { return Kit::fullText(label(name)); }

    // Types molar volume and pressure, picks the first approach ("auto",
    // "manual" with its temperature, or "" for none), then calculates.
    void calculate(const QString& V, const QString& P, const char* approach = "auto", const QString& T0 = {}) const
    {
        type(field("dataEntry"), V);
        type(field("dataEntry1"), P);
        if (QByteArray(approach) == "auto")
            click(radio("Choice0"));
        if (QByteArray(approach) == "manual") {
            click(radio("Choice1"));
            type(field("dataEntryT"), T0);
        }
        click(button("calculate"));
    }
};

Temperature openTemperature()
{
    Open::TemperatureWindow();
    TemperatureWindow* w = Kit::existing<TemperatureWindow>();
    if (w)
        activate(w);
    return {w};
}

enum class Start { BelowSaturation, AtSaturation, AboveSaturation, Supercritical };

// The first approach of each case of the automatic choice.
double startTemperature(Start start, double P)
{
    const double Ts = Globals::SaturationT(P);
    switch (start) {
    case Start::BelowSaturation: return Ts - 1;
    case Start::AtSaturation: return Ts;
    case Start::AboveSaturation: return Ts + 1;
    case Start::Supercritical: return 800;
    }
    return 0;
}

} // namespace

Q_DECLARE_METATYPE(Start)

class TemperatureWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() { Globals::ResetSharedState(); }
    void cleanup() { closeAllWindows(); }

    void layouts_matchTheirTables()
    {
        {
            TemperatureWindow w;
            QVERIFY(!w.isVisible());   // created hidden
            QCOMPARE(contentSize(&w), QSize(470, 600));
            QCOMPARE(w.windowTitle(), QStringLiteral("Temperature H2O"));
            const QString mismatch = layoutMismatch(&w, TemperatureWindow::controlTable());
            QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
            QCOMPARE(Kit::textColour(w.controls().label("warning")), QStringLiteral("#ff0000"));
            for (const char* hint : {"pressurelimit", "liquidlimit", "vapourlimit"})
                QCOMPARE(Kit::textColour(w.controls().label(hint)), QStringLiteral("#ff2600"));
            QVERIFY(w.controls().radio("Kelvin")->isChecked());
            QVERIFY(!w.controls().radio("Choice0")->isChecked() && !w.controls().radio("Choice1")->isChecked());
            QVERIFY(!(w.windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
            QCOMPARE(tabOrder(&w), (QStringList{"dataEntry", "dataEntry1", "Kelvin", "Celsius", "Clear", "Choice0", "Choice1", "dataEntryT", "Analysis", "calculate"}));
        }
        {
            // Designed 260 pixels wide, drawn 280 wide; 25 pixels taller
            // than designed for the state point under the list.
            MathAnalT a;
            QCOMPARE(contentSize(&a), QSize(280, 355));
            QCOMPARE(a.windowTitle(), QStringLiteral("Mathematical Analysis"));
            const QString mismatch = layoutMismatch(&a, MathAnalT::controlTable());
            QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
            QTreeView* list = a.controls().list("ListBox1");
            QCOMPARE(list->model()->columnCount(), 2);
            QCOMPARE(tabOrder(&a), (QStringList{"ListBox1", "calculate"}));
            QVERIFY(!list->isHeaderHidden());
        }
    }

    void selection_opensItCentred_withTheUnitText()
    {
        Selection* s = Kit::open<Selection>();
        click(s->controls().radio("Temperatures"));
        click(s->controls().button("PushButton1"));
        TemperatureWindow* w = Kit::existing<TemperatureWindow>();
        QVERIFY(w && w->isVisible());
        activate(w);
        const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        const QPoint off = w->geometry().center() - centre;   // within the window frame's few pixels
        QVERIFY2(std::abs(off.x()) <= 4 && std::abs(off.y()) <= 4,
                 qPrintable(QStringLiteral("window %1,%2 %3x%4, screen centre %5,%6")
                                .arg(w->geometry().x()).arg(w->geometry().y()).arg(w->width()).arg(w->height())
                                .arg(centre.x()).arg(centre.y())));
        QCOMPARE(Kit::fullText(w->controls().label("StaticText1")), QStringLiteral("cm\u00B3/mol"));
        QCOMPARE(Kit::fullText(w->controls().label("StaticText4")), QStringLiteral("Kelvin"));
        click(s->controls().button("PushButton1"));
        QCOMPARE(Kit::existing<TemperatureWindow>(), w);
    }

    // The liquid at 0.1 MPa with a volume of 18.0773 cm3/mol is at 300 K.
    void manualFirstApproach_findsTheTemperature()
    {
        const Temperature t = openTemperature();
        t.calculate(LiquidAt300K, "0.1", "manual", "310");
        QCOMPARE(Globals::MolarVol, 18.07734285631749);
        QCOMPARE(Globals::PresMPa, 0.1);
        const double T = Kit::readNumber(t.text("Result"));
        QVERIFY2(std::abs(T - 300) < 1e-8, qPrintable(t.text("Result")));
        QCOMPARE(Globals::TempKelvin, T);
        QCOMPARE(t.text("warning"), QStringLiteral("liquid"));

        t.calculate("1000", "5.443418453011305", "manual", "800");
        QVERIFY2(std::abs(Kit::readNumber(t.text("Result")) - 700) < 1e-9, qPrintable(t.text("Result")));
    }

    // The automatic first approach: under the saturation temperature for a
    // volume below the saturated liquid's, over it above the vapour's; up to
    // the critical pressure from the saturation curve, above it from 800 K.  At each state the two starts
    // compared end on different results (different roots, or the same root
    // to different last digits), so the result shown tells which start was
    // taken.
    void automaticFirstApproach_data()
    {
        QTest::addColumn<QString>("V");
        QTest::addColumn<QString>("P");
        QTest::addColumn<Start>("start");
        QTest::addColumn<Start>("other");
        QTest::newRow("liquid") << LiquidAt300K << "0.1" << Start::BelowSaturation << Start::AtSaturation;
        QTest::newRow("vapour") << "40000" << "0.1" << Start::AboveSaturation << Start::AtSaturation;
        QTest::newRow("at 22.05 MPa, liquid") << "50" << "22.05" << Start::BelowSaturation << Start::Supercritical;
        QTest::newRow("above the critical pressure") << "50" << "22.0543" << Start::Supercritical << Start::AboveSaturation;
    }
    void automaticFirstApproach()
    {
        QFETCH(QString, V);
        QFETCH(QString, P);
        QFETCH(Start, start);
        QFETCH(Start, other);
        const Temperature t = openTemperature();
        t.calculate(V, P);
        const double v = Kit::readNumber(V), p = Kit::readNumber(P);
        const double expected = Globals::Haar_Temperature(p, v, startTemperature(start, p));
        const double alternative = Globals::Haar_Temperature(p, v, startTemperature(other, p));
        QVERIFY2(expected > 0, "the expected start finds a root");
        QVERIFY2(Kit::numberText(expected) != Kit::numberText(alternative), "the state tells the starts apart");
        QCOMPARE(t.text("Result"), Kit::numberText(expected));
        QCOMPARE(Globals::TempKelvin, expected);
    }

    // Between the coexisting volumes at the coexistence temperature of the
    // pressure the stable state is liquid + vapour there.
    void automaticFirstApproach_liquidPlusVapour()
    {
        const Temperature t = openTemperature();
        t.calculate("1000", "0.1");
        const double Ts = Globals::LiquidVapourAtPressure(0.1).T;
        QCOMPARE(t.text("Result"), Kit::numberText(Ts));
        QCOMPARE(t.text("warning"), QStringLiteral("liquid + vapour"));
        // A manual first approach may find a root inside the liquid-vapour
        // region: shown, with its words in the warning colour.
        t.calculate("25.175702", "10", "manual", "350");
        QVERIFY2(std::abs(Kit::readNumber(t.text("Result")) - 352.22) < 0.01, qPrintable(t.text("Result")));
        QCOMPARE(t.text("warning"), QStringLiteral("unstable (liquid stable)"));
        QCOMPARE(Kit::textColour(t.label("warning")), QStringLiteral("#ff0000"));
        t.calculate("25.175702", "10");
        QVERIFY2(std::abs(Kit::readNumber(t.text("Result")) - 573.15) < 1e-3, qPrintable(t.text("Result")));
        QCOMPARE(t.text("warning"), QStringLiteral("liquid"));
    }

    void firstApproachFindingNothing_asksForAnother_data()
    {
        QTest::addColumn<QString>("approach");
        QTest::newRow("none selected") << "";
        QTest::newRow("manual, empty") << "manual";
    }
    void firstApproachFindingNothing_asksForAnother()
    {
        QFETCH(QString, approach);
        const Temperature t = openTemperature();
        t.calculate(LiquidAt300K, "0.1", "manual", "310");
        QVERIFY(!t.text("Result").isEmpty());
        // Typing the inputs deselects the first approach.
        t.calculate(LiquidAt300K, "0.1", qPrintable(approach));
        QCOMPARE(t.text("warning"), approach.isEmpty() ? SelectFirstApproach : ChangeFirstApproach);
        QCOMPARE(t.text("Result"), QString());
        QCOMPARE(Globals::TempKelvin, 0.0);
        click(t.radio("Celsius"));   // no result to re-express
        QCOMPARE(t.text("Result"), QString());
    }

    // The automatic first approach can stop on a flat residual far from any
    // root: that is no result.  A root counts wherever it lies, also one
    // that misses the pressure by more than 1e-6 of it in the steep liquid.
    void calculate_showsOnlyARoot_data()
    {
        QTest::addColumn<QString>("V");
        QTest::addColumn<QString>("P");
        QTest::addColumn<bool>("root");
        QTest::addColumn<Start>("start");
        QTest::addColumn<QString>("words");
        QTest::newRow("1e7 cm3/mol, 0.005 MPa: stopped at 1.1e34 K") << "1e7" << "0.005" << false << Start::AboveSaturation << "";
        QTest::newRow("below 260 K, about 189 K") << "15" << "0.001" << true << Start::BelowSaturation
                                                  << QStringLiteral("metastable liquid (ice Ih stable): extrapolated: outside the range "
                                                                    "of the equation (260\u20132500 K, up to 3000 MPa, from 15 cm\u00b3/mol)");
    }
    void calculate_showsOnlyARoot()
    {
        QFETCH(QString, V);
        QFETCH(QString, P);
        QFETCH(bool, root);
        QFETCH(Start, start);
        QFETCH(QString, words);
        const Temperature t = openTemperature();
        t.calculate(LiquidAt300K, "0.1", "manual", "310");   // a result first
        QVERIFY(!t.text("Result").isEmpty());
        t.calculate(V, P);
        if (root) {
            const double p = Kit::readNumber(P);
            const double expected = Globals::Haar_Temperature(p, Kit::readNumber(V), startTemperature(start, p));
            QCOMPARE(t.text("Result"), Kit::numberText(expected));
            QCOMPARE(Globals::TempKelvin, expected);
            QCOMPARE(t.text("warning"), words);
        } else {
            QCOMPARE(t.text("warning"), ChangeFirstApproach);
            QCOMPARE(t.text("Result"), QString());
            QCOMPARE(Globals::TempKelvin, 0.0);
        }
    }

    void validation_data()
    {
        QTest::addColumn<QString>("V");
        QTest::addColumn<QString>("P");
        QTest::newRow("volume empty") << "" << "0.1";
        QTest::newRow("volume a word") << "abc" << "0.1";
        QTest::newRow("volume 0") << "0" << "0.1";
        QTest::newRow("volume -5") << "-5" << "0.1";
        QTest::newRow("pressure empty") << "18" << "";
        QTest::newRow("pressure -5") << "18" << "-5";
    }
    void validation()
    {
        QFETCH(QString, V);
        QFETCH(QString, P);
        Globals::TempKelvin = 300;
        const Temperature t = openTemperature();
        type(t.field("dataEntry"), V);
        type(t.field("dataEntry1"), P);
        click(t.radio("Choice1"));
        type(t.field("dataEntryT"), "310");
        click(t.radio("Kelvin"));   // another window's temperature is not this window's result
        QCOMPARE(t.text("Result"), QString());
        click(t.button("calculate"));
        QCOMPARE(t.text("warning"), Kit::readNumber(V) > 0 ? MissingPressure : MissingVolume);
        QCOMPARE(t.text("Result"), QString());
        QCOMPARE(Globals::TempKelvin, 300.0);                // nothing computed
        QCOMPARE(Globals::MolarVol, Kit::readNumber(V));
        QCOMPARE(Globals::PresMPa, Kit::readNumber(P));
    }

    // The unit buttons re-express the window's own result.
    void unitButtons_reexpressTheResult()
    {
        const Temperature t = openTemperature();
        click(t.radio("Celsius"));
        QCOMPARE(t.text("StaticText4"), Celsius);
        t.calculate(LiquidAt300K, "0.1", "manual", "310");
        const double T = Globals::TempKelvin;
        QVERIFY(std::abs(T - 300) < 1e-8);
        QCOMPARE(t.text("Result"), Kit::numberText(T - 273.15));
        click(t.radio("Kelvin"));
        QCOMPARE(t.text("StaticText4"), QStringLiteral("Kelvin"));
        QCOMPARE(t.text("Result"), Kit::numberText(T));
        click(t.radio("Celsius"));
        QCOMPARE(t.text("Result"), Kit::numberText(T - 273.15));
        QCOMPARE(t.field("dataEntryT")->text(), QStringLiteral("310"));   // always kelvin, never converted
        QCOMPARE(t.text("StaticText7"), QStringLiteral("Kelvin"));
    }

    // Without a result of its own the window shows none, whatever
    // temperature the shared state holds.
    void unitButtons_withoutAResult_showNothing_data()
    {
        QTest::addColumn<double>("stored");
        QTest::newRow("0") << 0.0;
        QTest::newRow("-5") << -5.0;
        QTest::newRow("from another window") << 350.5;
    }
    void unitButtons_withoutAResult_showNothing()
    {
        QFETCH(double, stored);
        Globals::TempKelvin = stored;
        const Temperature t = openTemperature();
        click(t.radio("Celsius"));
        QCOMPARE(t.text("Result"), QString());
        click(t.radio("Kelvin"));
        QCOMPARE(t.text("Result"), QString());

        // A result emptied by an edit is gone for the unit buttons too.
        t.calculate(LiquidAt300K, "0.1", "manual", "310");
        QVERIFY(!t.text("Result").isEmpty());
        type(t.field("dataEntry1"), "0.2");
        click(t.radio("Celsius"));
        QCOMPARE(t.text("Result"), QString());
    }

    // Below the critical pressure the coexisting volumes at the pressure; at
    // and above it nothing.  The unit is the plain " cm3/mol".
    void saturationHint_data()
    {
        QTest::addColumn<QString>("P");
        QTest::addColumn<bool>("shown");
        QTest::newRow("0.1 MPa") << "0.1" << true;
        QTest::newRow("10 MPa") << "10" << true;
        QTest::newRow("22.054 MPa") << "22.054" << true;
        QTest::newRow("22.0543 MPa") << "22.0543" << false;
        QTest::newRow("30 MPa") << "30" << false;
    }
    void saturationHint()
    {
        QFETCH(QString, P);
        QFETCH(bool, shown);
        const Temperature t = openTemperature();
        type(t.field("dataEntry1"), "1");
        QVERIFY(!t.text("pressurelimit").isEmpty());
        type(t.field("dataEntry1"), P);
        QCOMPARE(Globals::PresMPa, Kit::readNumber(P));
        if (!shown) {
            for (const char* hint : {"pressurelimit", "liquidlimit", "vapourlimit"})
                QCOMPARE(t.text(hint), QString());
            return;
        }
        const Globals::Coexistence c = Globals::LiquidVapourAtPressure(Kit::readNumber(P));
        QCOMPARE(t.text("pressurelimit"), QStringLiteral("At pressures below critical point:"));
        QCOMPARE(t.text("liquidlimit"), "  Vm (liquid) < " + Kit::numberText(c.VLiquid) + " cm3/mol");
        QCOMPARE(t.text("vapourlimit"), "  Vm (vapour) > " + Kit::numberText(c.VVapour) + " cm3/mol");
        if (P == "0.1") {
            QVERIFY(std::abs(c.VLiquid - 18.79) < 0.01);
            QVERIFY(t.text("vapourlimit").contains("30"));
        }
    }

    void densityHint_data()
    {
        QTest::addColumn<QString>("V");
        QTest::addColumn<QString>("hint");
        QTest::newRow("18") << "18" << QStringLiteral("corresponding density = %1 g/cm\u00B3").arg(Kit::numberText(18.01528 / 18));
        QTest::newRow("0") << "0" << "corresponding density";
        QTest::newRow("-5") << "-5" << "corresponding density";
        QTest::newRow("a word") << "abc" << "corresponding density";
        QTest::newRow("1e-310: no finite density") << "1e-310" << "corresponding density";
    }
    void densityHint()
    {
        QFETCH(QString, V);
        QFETCH(QString, hint);
        const Temperature t = openTemperature();
        type(t.field("dataEntry"), "30");
        type(t.field("dataEntry"), V);
        QCOMPARE(t.text("Density"), hint);
        QCOMPARE(Globals::MolarVol, Kit::readNumber(V));
    }

    // Editing either input deselects the first approach and empties result
    // and message; the molar volume also empties the manual temperature.
    void edits_deselectTheFirstApproach_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("emptiesManual");
        QTest::newRow("molar volume") << "dataEntry" << true;
        QTest::newRow("pressure") << "dataEntry1" << false;
    }
    void edits_deselectTheFirstApproach()
    {
        QFETCH(QString, field);
        QFETCH(bool, emptiesManual);
        const Temperature t = openTemperature();
        t.calculate(LiquidAt300K, "0.1", "manual", "310");
        QVERIFY(!t.text("Result").isEmpty());
        type(t.field(qPrintable(field)), "20");
        QVERIFY(!t.radio("Choice0")->isChecked() && !t.radio("Choice1")->isChecked());
        QCOMPARE(t.field("dataEntryT")->text().isEmpty(), emptiesManual);
        QCOMPARE(t.text("Result"), QString());

        t.calculate("", "0.1", "manual", "310");
        QCOMPARE(t.text("warning"), MissingVolume);
        type(t.field(qPrintable(field)), "20");
        QCOMPARE(t.text("warning"), QString());
    }

    void firstApproachButtons_andManualField()
    {
        const Temperature t = openTemperature();
        t.calculate(LiquidAt300K, "0.1", "manual", "310");
        click(t.radio("Choice1"));
        QCOMPARE(t.text("Result"), QString());
        QCOMPARE(t.field("dataEntryT")->text(), QStringLiteral("310"));
        click(t.button("calculate"));
        QVERIFY(!t.text("Result").isEmpty());
        click(t.radio("Choice0"));
        QCOMPARE(t.text("Result"), QString());
        QCOMPARE(t.field("dataEntryT")->text(), QString());

        t.calculate("", "0.1", "manual", "310");
        QCOMPARE(t.text("warning"), MissingVolume);
        type(t.field("dataEntryT"), "300");
        QCOMPARE(t.text("warning"), QString());
    }

    void clear_resetsTheWindow_keepsTheManualTemperature()
    {
        const Temperature t = openTemperature();
        click(t.radio("Celsius"));
        t.calculate(LiquidAt300K, "0.1", "manual", "310");
        QVERIFY(!t.text("liquidlimit").isEmpty());
        click(t.button("Clear"));
        QVERIFY(t.radio("Kelvin")->isChecked() && !t.radio("Celsius")->isChecked());
        QCOMPARE(t.text("StaticText4"), QStringLiteral("Kelvin"));
        QVERIFY(!t.radio("Choice0")->isChecked() && !t.radio("Choice1")->isChecked());
        QCOMPARE(t.field("dataEntry")->text(), QString());
        QCOMPARE(t.field("dataEntry1")->text(), QString());
        QCOMPARE(t.field("dataEntryT")->text(), QStringLiteral("310"));
        QCOMPARE(t.text("Result"), QString());
        QCOMPARE(t.text("warning"), QString());
        QCOMPARE(t.text("Density"), QStringLiteral("corresponding density"));
        for (const char* hint : {"pressurelimit", "liquidlimit", "vapourlimit"})
            QCOMPARE(t.text(hint), QString());
    }

    // The zero function over 1001 temperatures for the molar volume and
    // pressure stored; its sign changes where the window's root lies.
    void analysis_listsTheZeroFunction()
    {
        const Temperature t = openTemperature();
        t.calculate(LiquidAt300K, "0.1", "manual", "310");
        const double root = Globals::TempKelvin;
        QVERIFY(root > 0);

        click(t.button("Analysis"));
        MathAnalT* a = Kit::existing<MathAnalT>();
        QVERIFY(a && a->isVisible());
        activate(a);
        QVERIFY(t.w->isVisible());
        Kit::TextListModel* list = a->controls().listModel("ListBox1");
        QCOMPARE(list->rowCount(), 0);
        QCOMPARE(list->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Temperature (K)"));
        QCOMPARE(list->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Zero-function (MPa)"));

        click(a->controls().button("calculate"));
        QCOMPARE(list->rowCount(), 1001);
        double T = 272.16;
        for (int i = 0; i < 1001; ++i)
            T = 1 + T;
        QCOMPARE(list->cell(0, 0), QStringLiteral("273.16"));
        QCOMPARE(list->cell(1000, 0), Kit::numberText(T));
        QVERIFY(std::abs(T - 1273.16) < 1e-9);
        QCOMPARE(list->cell(1000, 1), Kit::numberText(Globals::Haar_Pressure(T, 18.07734285631749) - 0.1));

        int changes = 0;
        for (int i = 0; i + 1 < list->rowCount(); ++i) {
            const double t0 = Kit::readNumber(list->cell(i, 0)), t1 = Kit::readNumber(list->cell(i + 1, 0));
            if (t0 < root && root <= t1) {
                QVERIFY2(Kit::readNumber(list->cell(i, 1)) < 0 && Kit::readNumber(list->cell(i + 1, 1)) > 0,
                         qPrintable(list->cell(i, 1) + " " + list->cell(i + 1, 1)));
                ++changes;
            }
        }
        QCOMPARE(changes, 1);

        // A second calculation replaces the rows; coming back keeps them.
        const QString last = list->cell(1000, 1);
        pressReturn(a);
        QCOMPARE(list->rowCount(), 1001);
        QCOMPARE(list->cell(1000, 1), last);
        activate(t.w);
        activate(a);
        QCOMPARE(list->rowCount(), 1001);
    }
};

int main(int argc, char** argv)
{
    App app(argc, argv);
    TemperatureWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "temperature_window_test.moc"
