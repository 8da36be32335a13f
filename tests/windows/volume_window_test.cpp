// The molar volume window and its analysis list, driven as a user would.
#include "App.h"
#include "Globals.h"
#include "MathAnal.h"
#include "Openers.h"
#include "Selection.h"
#include "VolumeWindow.h"
#include "WindowTestSupport.h"

#include <QHeaderView>
#include <QTreeView>

#include <cmath>

using namespace TestKit;

namespace {

// The warning names only what is missing.
const QString MissingPressure = QStringLiteral("warning: put a number for pressure");
const QString MissingTemperature = QStringLiteral("warning: put a number for temperature");
const QString SelectFirstApproach = QStringLiteral("select a first approach");
const QString ChangeFirstApproach = QStringLiteral("Change first approach");

// The window's controls by name.
struct Volume {
    VolumeWindow* w;
    QLineEdit* field(const char* name) const { return w->controls().field(name); }
    QLabel* label(const char* name) const { return w->controls().label(name); }
    QRadioButton* radio(const char* name) const { return w->controls().radio(name); }
    QPushButton* button(const char* name) const { return w->controls().button(name); }
    QString text(const char* name) const { return Kit::fullText(label(name)); }

    // Types the state point and picks the first approach ("auto", "manual"
    // with its volume, or "" for none), then calculates.
    void calculate(const QString& P, const QString& T, const char* approach = "auto", const QString& V0 = {}) const
    {
        type(field("dataEntryP"), P);
        type(field("dataEntryT"), T);
        if (QByteArray(approach) == "auto")
            click(radio("Choice0"));
        if (QByteArray(approach) == "manual") {
            click(radio("Choice1"));
            type(field("dataEntryV"), V0);
        }
        click(button("calculate"));
    }
};

Volume openVolume()
{
    Open::VolumeWindow();
    VolumeWindow* w = Kit::existing<VolumeWindow>();
    if (w)
        activate(w);
    return {w};
}

MathAnal* openAnalysis(const Volume& v)
{
    click(v.button("Analysis"));
    MathAnal* a = Kit::existing<MathAnal>();
    if (a)
        activate(a);
    return a;
}

enum class Branch { Liquid, Vapour, IdealGas };

// The first approach that each branch of the automatic choice takes.
double startVolume(Branch branch, double T, double P)
{
    switch (branch) {
    case Branch::Liquid: return Globals::SaturationV(1, T) - 1;
    case Branch::Vapour: return Globals::SaturationV(0, T) + 1;
    case Branch::IdealGas: return Globals::GasConstant * T / P;
    }
    return 0;
}

} // namespace

Q_DECLARE_METATYPE(Branch)

class VolumeWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() { Globals::ResetSharedState(); }
    void cleanup() { closeAllWindows(); }

    void layouts_matchTheirTables()
    {
        {
            VolumeWindow w;
            QCOMPARE(contentSize(&w), QSize(460, 545));
            QCOMPARE(w.windowTitle(), QStringLiteral("Molar Volume H2O"));
            const QString mismatch = layoutMismatch(&w, VolumeWindow::controlTable());
            QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
            QCOMPARE(Kit::textColour(w.controls().label("warning")), QStringLiteral("#ff0000"));
            QVERIFY(w.controls().radio("Kelvin")->isChecked());
            QVERIFY(!w.controls().radio("Choice0")->isChecked() && !w.controls().radio("Choice1")->isChecked());
            QVERIFY(!(w.windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
            QCOMPARE(tabOrder(&w), (QStringList{"dataEntryP", "dataEntryT", "Clear", "Kelvin", "Celsius", "Choice0", "Choice1", "dataEntryV", "Analysis", "calculate"}));
        }
        {
            // 25 pixels taller than designed for the state point under the list.
            MathAnal a;
            QCOMPARE(contentSize(&a), QSize(260, 405));
            QCOMPARE(a.windowTitle(), QStringLiteral("Mathematical Analysis"));
            const QString mismatch = layoutMismatch(&a, MathAnal::controlTable());
            QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
            QTreeView* list = a.controls().list("ListBox1");
            QCOMPARE(list->model()->columnCount(), 2);
            QCOMPARE(tabOrder(&a), (QStringList{"ListBox1", "calculate"}));
            QVERIFY(!list->isHeaderHidden());
            QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);   // rows are selected to be copied
        }
    }

    void activation_writesTheUnitTexts()
    {
        const Volume v = openVolume();
        QVERIFY(v.w && v.w->isVisible());
        QCOMPARE(v.text("StaticText1"), QStringLiteral("cm\u00B3/mol"));
        QCOMPARE(v.text("StaticText3"), QStringLiteral("cm\u00B3/mol"));
        QCOMPARE(v.text("StaticText5"), QStringLiteral("g/cm\u00B3"));
        QCOMPARE(v.text("StaticText8"), QStringLiteral("Kelvin"));
    }

    void selection_opensOneWindow()
    {
        Selection* s = Kit::open<Selection>();
        click(s->controls().radio("MolarVolumes"));
        click(s->controls().button("PushButton1"));
        VolumeWindow* first = Kit::existing<VolumeWindow>();
        QVERIFY(first && first->isVisible());
        click(s->controls().button("PushButton1"));
        QCOMPARE(Kit::existing<VolumeWindow>(), first);
    }

    // 300 K and 0.1 MPa from the automatic first approach: compressed liquid.
    void workedExample_byClickAndByReturn()
    {
        for (bool byReturn : {false, true}) {
            const Volume v = openVolume();
            type(v.field("dataEntryP"), "0.1");
            QCOMPARE(Globals::PresMPa, 0.1);
            type(v.field("dataEntryT"), "300");
            QCOMPARE(Globals::TempKelvin, 300.0);
            click(v.radio("Choice0"));
            if (byReturn)
                pressReturn(v.w);
            else
                click(v.button("calculate"));
            const double V = Kit::readNumber(v.text("Result"));
            QVERIFY2(std::abs(V - 18.07734285631749) < 1e-8, qPrintable(v.text("Result")));
            QCOMPARE(v.text("DensityResult"), Kit::numberText(18.01528 / V));
            QVERIFY(std::abs(Kit::readNumber(v.text("DensityResult")) - 0.99657) < 1e-5);
            QCOMPARE(v.text("warning"), QStringLiteral("liquid"));
            closeAllWindows();
        }
    }

    // The automatic first approach starts next to the saturated liquid when
    // the pressure is above the saturation pressure, next to the saturated
    // vapour when it is below it.  At each state the two starts compared end
    // on different results, so the result shown tells which start was taken.
    void automaticFirstApproach_picksTheBranch_data()
    {
        QTest::addColumn<QString>("P");
        QTest::addColumn<QString>("T");
        QTest::addColumn<bool>("celsius");
        QTest::addColumn<Branch>("branch");
        QTest::addColumn<Branch>("other");
        QTest::newRow("above saturation pressure") << "0.2" << "373.15" << false << Branch::Liquid << Branch::Vapour;
        QTest::newRow("below saturation pressure") << "0.05" << "373.15" << false << Branch::Vapour << Branch::Liquid;
        QTest::newRow("celsius, above") << "0.2" << "100" << true << Branch::Liquid << Branch::Vapour;
    }
    void automaticFirstApproach_picksTheBranch()
    {
        QFETCH(QString, P);
        QFETCH(QString, T);
        QFETCH(bool, celsius);
        QFETCH(Branch, branch);
        QFETCH(Branch, other);
        const Volume v = openVolume();
        if (celsius)
            click(v.radio("Celsius"));
        v.calculate(P, T);
        const double t = Kit::readNumber(T) + (celsius ? 273.15 : 0.0);
        const double p = Kit::readNumber(P);
        QCOMPARE(Globals::TempKelvin, t);
        QCOMPARE(Globals::PresMPa, p);
        const double expected = Globals::Haar_VolumeNewton(t, p, startVolume(branch, t, p));
        const double alternative = Globals::Haar_VolumeNewton(t, p, startVolume(other, t, p));
        QVERIFY2(expected > 0, "the expected branch finds a root");
        QVERIFY2(Kit::numberText(expected) != Kit::numberText(alternative), "the state tells the branches apart");
        QCOMPARE(v.text("Result"), Kit::numberText(expected));
        QCOMPARE(v.text("DensityResult"), Kit::numberText(18.01528 / expected));
    }

    // Between the saturation correlation's pressure and the equation's own
    // coexistence pressure the first start lands on the metastable root;
    // the automatic first approach goes on to the stable one.
    void automaticFirstApproach_findsTheStableRoot()
    {
        const Volume v = openVolume();
        const QString between = Kit::numberText(Globals::SaturationP(373.15));
        QVERIFY(Globals::SaturationP(373.15) > Globals::LiquidVapourAt(373.15).P);
        v.calculate(between, "373.15");
        QVERIFY2(std::abs(Kit::readNumber(v.text("Result")) - 18.797) < 1e-3, qPrintable(v.text("Result")));
        QCOMPARE(v.text("warning"), QStringLiteral("liquid"));
        // Above the melting pressure of ice VI the liquid is metastable; at
        // 1000 MPa it is denser than 15 cm3/mol, outside the equation's
        // range: its volume is extrapolated, in the warning colour.
        v.calculate("1000", "298.15");
        QCOMPARE(v.text("warning"), QStringLiteral("metastable liquid (ice VI stable): extrapolated: outside the range of the "
                                                   "equation (260\u20132500 K, up to 3000 MPa, from 15 cm\u00b3/mol)"));
        QCOMPARE(Kit::textColour(v.w->controls().label("warning")), QStringLiteral("#ff0000"));
        QCOMPARE(Kit::textColour(v.w->controls().label("Result")), QStringLiteral("#ff0000"));
        v.calculate("0.1", "298.15");
        QCOMPARE(Kit::textColour(v.w->controls().label("Result")), QStringLiteral("#000000"));
    }

    // A first approach that finds nothing: results emptied, the message shown.
    void firstApproachFindingNothing_asksForAnother_data()
    {
        QTest::addColumn<QString>("approach");
        QTest::addColumn<QString>("V0");
        QTest::addColumn<QString>("T");
        QTest::newRow("none selected") << "" << "" << "300";
        QTest::newRow("manual, empty") << "manual" << "" << "300";
        QTest::newRow("manual, a word") << "manual" << "abc" << "300";
        QTest::newRow("automatic below 273.16 K") << "auto" << "" << "260";
    }
    void firstApproachFindingNothing_asksForAnother()
    {
        QFETCH(QString, approach);
        QFETCH(QString, V0);
        QFETCH(QString, T);
        const Volume v = openVolume();
        v.calculate("0.1", T, "manual", "17");   // a result first
        QVERIFY(!v.text("Result").isEmpty());
        if (approach.isEmpty())
            click(v.button("Clear"));
        v.calculate("0.1", T, qPrintable(approach), V0);
        QCOMPARE(v.text("warning"), approach.isEmpty() ? SelectFirstApproach : ChangeFirstApproach);
        QCOMPARE(v.text("Result"), QString());
        QCOMPARE(v.text("DensityResult"), QString());
    }

    // A search that stops on a flat residual far from any root gives no
    // result; a root counts also where it misses the pressure by more than
    // 1e-6 of it, in the steep liquid at low pressure.
    void calculate_showsOnlyARoot_data()
    {
        QTest::addColumn<QString>("P");
        QTest::addColumn<QString>("T");
        QTest::addColumn<QString>("approach");
        QTest::addColumn<QString>("V0");
        QTest::addColumn<bool>("root");
        QTest::newRow("6000 K, 1 kPa: stopped at 5e22 cm3/mol") << "0.001" << "6000" << "auto" << "" << false;
        QTest::newRow("steep liquid at 0.1 kPa, 300 K") << "0.0001" << "300" << "manual" << "18" << true;
    }
    void calculate_showsOnlyARoot()
    {
        QFETCH(QString, P);
        QFETCH(QString, T);
        QFETCH(QString, approach);
        QFETCH(QString, V0);
        QFETCH(bool, root);
        const Volume v = openVolume();
        v.calculate("0.1", "300", "manual", "17");   // a result first
        QVERIFY(!v.text("Result").isEmpty());
        v.calculate(P, T, qPrintable(approach), V0);
        if (root) {
            const double expected = Globals::Haar_VolumeNewton(Kit::readNumber(T), Kit::readNumber(P), Kit::readNumber(V0));
            QCOMPARE(v.text("Result"), Kit::numberText(expected));
            QCOMPARE(v.text("warning"), QStringLiteral("metastable liquid (vapour stable)"));
        } else {
            QCOMPARE(v.text("warning"), ChangeFirstApproach);
            QCOMPARE(v.text("Result"), QString());
            QCOMPARE(v.text("DensityResult"), QString());
        }
    }

    void manualFirstApproach_reachesTheRootNextToIt()
    {
        const Volume v = openVolume();
        v.calculate("0.1", "400", "manual", "30000");
        QVERIFY2(std::abs(Kit::readNumber(v.text("Result")) - 32895.9645) < 1e-3, qPrintable(v.text("Result")));
        v.calculate("0.1", "300", "manual", "100");   // between the roots: the unstable one
        QVERIFY2(std::abs(Kit::readNumber(v.text("Result")) - 77.70873) < 1e-4, qPrintable(v.text("Result")));
    }

    // Missing or non-positive inputs: the message, and no calculation.  The
    // values read are stored all the same.
    void validation_data()
    {
        QTest::addColumn<QString>("P");
        QTest::addColumn<QString>("T");
        QTest::addColumn<bool>("celsius");
        QTest::addColumn<bool>("valid");
        QTest::newRow("pressure empty") << "" << "300" << false << false;
        QTest::newRow("pressure a word") << "abc" << "300" << false << false;
        QTest::newRow("pressure 0") << "0" << "300" << false << false;
        QTest::newRow("pressure -5") << "-5" << "300" << false << false;
        QTest::newRow("temperature empty") << "0.1" << "" << false << false;
        QTest::newRow("temperature -5") << "0.1" << "-5" << false << false;
        QTest::newRow("-273.15 C is 0 K") << "0.1" << "-273.15" << true << false;
        QTest::newRow("0 C is 273.15 K") << "0.1" << "0" << true << true;
    }
    void validation()
    {
        QFETCH(QString, P);
        QFETCH(QString, T);
        QFETCH(bool, celsius);
        QFETCH(bool, valid);
        const Volume v = openVolume();
        if (celsius)
            click(v.radio("Celsius"));
        v.calculate(P, T);
        QCOMPARE(Globals::PresMPa, Kit::readNumber(P));
        QCOMPARE(Globals::TempKelvin, Kit::readNumber(T) + (celsius ? 273.15 : 0.0));
        if (valid) {
            QVERIFY(!v.text("warning").startsWith(QStringLiteral("warning: put a number")));
            QVERIFY(!v.text("Result").isEmpty() || v.text("warning") == ChangeFirstApproach);
        } else {
            QCOMPARE(v.text("warning"), Kit::readNumber(P) > 0 ? MissingTemperature : MissingPressure);
            QCOMPARE(v.text("Result"), QString());
        }
    }

    // Every input empties a shown result; most of them also the message.
    void inputs_emptyStaleResults_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("emptiesWarning");
        QTest::newRow("pressure typed") << 0 << true;
        QTest::newRow("temperature typed") << 1 << true;
        QTest::newRow("first approach volume typed") << 2 << true;
        QTest::newRow("Kelvin") << 3 << true;
        QTest::newRow("Celsius") << 4 << true;
        QTest::newRow("automatic") << 5 << false;
        QTest::newRow("manual") << 6 << false;
        QTest::newRow("clear") << 7 << true;
    }
    void inputs_emptyStaleResults()
    {
        QFETCH(int, action);
        QFETCH(bool, emptiesWarning);
        const Volume v = openVolume();
        const auto act = [&] {
            switch (action) {
            case 0: type(v.field("dataEntryP"), "0.2"); break;
            case 1: type(v.field("dataEntryT"), "310"); break;
            case 2: type(v.field("dataEntryV"), "18"); break;
            case 3: click(v.radio("Kelvin")); break;
            case 4: click(v.radio("Celsius")); break;
            case 5: click(v.radio("Choice0")); break;
            case 6: click(v.radio("Choice1")); break;
            case 7: click(v.button("Clear")); break;
            }
        };
        v.calculate("0.1", "300", "manual", "17");
        QVERIFY(!v.text("Result").isEmpty() && !v.text("DensityResult").isEmpty());
        act();
        QCOMPARE(v.text("Result"), QString());
        QCOMPARE(v.text("DensityResult"), QString());

        v.calculate("", "300", "manual", "17");
        QCOMPARE(v.text("warning"), MissingPressure);
        act();
        QCOMPARE(v.text("warning").isEmpty(), emptiesWarning);
    }

    void unitButtons_andFirstApproachButtons()
    {
        const Volume v = openVolume();
        click(v.radio("Celsius"));
        QCOMPARE(v.text("StaticText8"), QStringLiteral("\u00B0Celsius"));
        type(v.field("dataEntryT"), "26.85");
        QCOMPARE(Globals::TempKelvin, 26.85 + 273.15);
        QCOMPARE(v.field("dataEntryT")->text(), QStringLiteral("26.85"));   // the entry is not converted
        click(v.radio("Kelvin"));
        QCOMPARE(v.text("StaticText8"), QStringLiteral("Kelvin"));
        QCOMPARE(v.field("dataEntryT")->text(), QStringLiteral("26.85"));

        click(v.radio("Choice1"));
        type(v.field("dataEntryV"), "17");
        click(v.radio("Choice1"));
        QCOMPARE(v.field("dataEntryV")->text(), QStringLiteral("17"));   // manual keeps the volume
        click(v.radio("Choice0"));
        QCOMPARE(v.field("dataEntryV")->text(), QString());              // automatic empties it
    }

    void clear_emptiesInputsAndChoice_keepsTheUnit()
    {
        const Volume v = openVolume();
        click(v.radio("Celsius"));
        v.calculate("0.1", "26.85", "manual", "17");
        click(v.button("Clear"));
        for (const char* name : {"dataEntryP", "dataEntryT", "dataEntryV"})
            QCOMPARE(v.field(name)->text(), QString());
        QVERIFY(!v.radio("Choice0")->isChecked() && !v.radio("Choice1")->isChecked());
        QVERIFY(v.radio("Celsius")->isChecked() && !v.radio("Kelvin")->isChecked());
        QCOMPARE(v.text("StaticText8"), QStringLiteral("\u00B0Celsius"));
        QCOMPARE(v.text("warning"), QString());
    }

    void reopened_hasItsInitialTexts_sharedStateStays()
    {
        Volume v = openVolume();
        click(v.radio("Celsius"));
        v.calculate("0.1", "26.85");
        v.w->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Kit::existing<VolumeWindow>());
        v = openVolume();
        QVERIFY(v.radio("Kelvin")->isChecked() && !v.radio("Choice0")->isChecked());
        QCOMPARE(v.field("dataEntryP")->text(), QString());
        QCOMPARE(v.text("Result"), QString());
        QCOMPARE(Globals::PresMPa, 0.1);
        QCOMPARE(Globals::TempKelvin, 26.85 + 273.15);
    }

    // The zero function over 501 molar volumes for the state the window
    // stored; its sign changes where the window's root lies.
    void analysis_listsTheZeroFunction()
    {
        const Volume v = openVolume();
        v.calculate("0.1", "300");
        const double root = Kit::readNumber(v.text("Result"));
        QVERIFY(root > 0);

        MathAnal* a = openAnalysis(v);
        QVERIFY(a && a->isVisible());
        QVERIFY(v.w->isVisible());   // the opening window stays open
        Kit::TextListModel* list = a->controls().listModel("ListBox1");
        QCOMPARE(list->rowCount(), 0);
        QCOMPARE(list->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Molar Volume (cm\u00B3/mol)"));
        QCOMPARE(list->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Zero-function (MPa)"));

        click(a->controls().button("calculate"));
        QCOMPARE(list->rowCount(), 501);
        double V = 16;
        for (int i = 0; i < 501; ++i)
            V *= 1.01;
        QCOMPARE(list->cell(0, 0), QStringLiteral("16.16"));
        QCOMPARE(list->cell(500, 0), Kit::numberText(V));
        QVERIFY(std::abs(V - 2339.53) < 0.01);
        QCOMPARE(list->cell(500, 1), Kit::numberText(Globals::Haar_Pressure(300, V) - 0.1));

        int changes = 0;
        for (int i = 0; i + 1 < list->rowCount(); ++i) {
            const double v0 = Kit::readNumber(list->cell(i, 0)), v1 = Kit::readNumber(list->cell(i + 1, 0));
            if (v0 < root && root <= v1) {
                QVERIFY2(Kit::readNumber(list->cell(i, 1)) > 0 && Kit::readNumber(list->cell(i + 1, 1)) < 0,
                         qPrintable(list->cell(i, 1) + " " + list->cell(i + 1, 1)));
                ++changes;
            }
        }
        QCOMPARE(changes, 1);

        // A second calculation replaces the rows; coming back keeps them.
        const QString last = list->cell(500, 1);
        pressReturn(a);
        QCOMPARE(list->rowCount(), 501);
        QCOMPARE(list->cell(500, 1), last);
        activate(v.w);
        activate(a);
        QCOMPARE(list->rowCount(), 501);
    }

    // Opened before anything was entered there is no state point: the
    // window says so and lists nothing, whatever the shared state holds.
    void analysis_beforeAnyInput_warns_listsNothing()
    {
        Globals::TempKelvin = 300;
        Globals::PresMPa = 0.1;
        const Volume v = openVolume();
        MathAnal* a = openAnalysis(v);
        QCOMPARE(Kit::fullText(a->controls().label("warning")), QStringLiteral("warning: put a number for temperature and pressure"));
        QCOMPARE(a->controls().label("StateT")->text(), QString());
        click(a->controls().button("calculate"));
        Kit::TextListModel* list = a->controls().listModel("ListBox1");
        QCOMPARE(list->rowCount(), 0);

        // Entered in the molar volume window, the state point is shown and used.
        activate(v.w);
        type(v.field("dataEntryP"), "0.1");
        type(v.field("dataEntryT"), "300");
        activate(a);
        QCOMPARE(a->controls().label("warning")->text(), QString());
        QCOMPARE(Kit::fullText(a->controls().label("StateT")), QStringLiteral("T = 300 K"));
        QCOMPARE(Kit::fullText(a->controls().label("StateP")), QStringLiteral("P = 0.1 MPa"));
        click(a->controls().button("calculate"));
        QCOMPARE(list->rowCount(), 501);
        QCOMPARE(list->cell(500, 1), Kit::numberText(Globals::Haar_Pressure(300, Kit::readNumber(list->cell(500, 0))) - 0.1));
    }
};

int main(int argc, char** argv)
{
    App app(argc, argv);
    VolumeWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "volume_window_test.moc"
