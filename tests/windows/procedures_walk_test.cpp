// A user walks from the start window through every one of the seventeen
// procedures: each opens its window, the selection stores the property
// code, and each window computes something from an empty start.
#include "App.h"
#include "Globals.h"
#include "Selection.h"
#include "Start.h"
#include "WindowTestSupport.h"

using namespace TestKit;

class ProceduresWalkTest : public QObject {
    Q_OBJECT
private slots:
    void cleanupTestCase() { closeAllWindows(); }

    void everyProcedureOpensItsWindow_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::addColumn<qint64>("choice");   // -1: WindowChoice keeps its value
        QTest::newRow("pressures") << "Pressures" << "PressuresWindow" << "Pressure H2O" << qint64(-1);
        QTest::newRow("molar volumes") << "MolarVolumes" << "VolumeWindow" << "Molar Volume H2O" << qint64(-1);
        QTest::newRow("temperatures") << "Temperatures" << "TemperatureWindow" << "Temperature H2O" << qint64(-1);
        QTest::newRow("fugacities") << "Fugacities" << "FugacityWindow" << "Fugacity H2O" << qint64(-1);
        QTest::newRow("homogenization") << "Homogenisation" << "BubbleDewPoint" << "Bubble-Dew point" << qint64(-1);
        QTest::newRow("liquid-vapour") << "LiquidVapour" << "LiquidVapourEq" << "Liquid Vapour Equilibrium" << qint64(-1);
        QTest::newRow("U") << "InternalEnergy" << "Thermo1" << "Thermodynamics H2O" << qint64(1);
        QTest::newRow("H") << "Enthalpy" << "Thermo1" << "Thermodynamics H2O" << qint64(2);
        QTest::newRow("S") << "Entropy" << "Thermo1" << "Thermodynamics H2O" << qint64(3);
        QTest::newRow("A") << "HelmholtzEnergy" << "Thermo1" << "Thermodynamics H2O" << qint64(4);
        QTest::newRow("G") << "GibbsEnergy" << "Thermo1" << "Thermodynamics H2O" << qint64(5);
        QTest::newRow("Cv") << "HeatCapacityV" << "Thermo2" << "Heat Capacity H2O" << qint64(6);
        QTest::newRow("Cp") << "HeatCapacityP" << "Thermo2" << "Heat Capacity H2O" << qint64(7);
        QTest::newRow("sound") << "SpeedSound" << "Thermo3" << "Special Properties H2O" << qint64(8);
        QTest::newRow("Joule-Thomson") << "JouleThomson" << "Thermo3" << "Special Properties H2O" << qint64(9);
        QTest::newRow("viscosity") << "Viscosity" << "Thermo3" << "Special Properties H2O" << qint64(10);
        QTest::newRow("dielectric") << "Dielectric" << "Thermo3" << "Special Properties H2O" << qint64(11);
    }
    void everyProcedureOpensItsWindow()
    {
        QFETCH(QString, radio);
        QFETCH(QString, window);
        QFETCH(QString, title);
        QFETCH(qint64, choice);

        if (!Kit::existing<Start>())
            startProgram();
        Start* start = Kit::existing<Start>();
        activate(start);
        pressReturn(start);   // "next" is the default button
        Selection* selection = Kit::existing<Selection>();
        QVERIFY(selection);
        activate(selection);

        const std::int64_t before = Globals::WindowChoice;
        click(selection->controls().radio(radio));
        click(selection->controls().button("PushButton1"));
        QCOMPARE(Globals::WindowChoice, choice < 0 ? before : std::int64_t(choice));

        QWidget* opened = nullptr;
        int instances = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == window && w->isVisible()) {
                opened = w;
                ++instances;
            }
        }
        QVERIFY2(opened, qPrintable(window));
        QCOMPARE(instances, 1);
        QCOMPARE(opened->windowTitle(), title);
        QVERIFY(selection->isVisible());   // opening never closes the opener
        QVERIFY(start->isVisible());
    }

    // The state point typed in one window is the one the next window reads.
    void statePointCarriesAcrossWindows()
    {
        closeAllWindows();
        startProgram();
        Selection* selection = Kit::open<Selection>();
        click(selection->controls().radio("Pressures"));
        click(selection->controls().button("PushButton1"));
        QWidget* pressure = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("PressuresWindow") && w->isVisible())
                pressure = w;
        QVERIFY(pressure);
        activate(pressure);
        type(find<QLineEdit>(pressure, "dataEntry"), QStringLiteral("18.07734285631749"));
        type(find<QLineEdit>(pressure, "dataEntry1"), QStringLiteral("300"));
        pressReturn(pressure);
        QCOMPARE(Globals::MolarVol, 18.07734285631749);
        QCOMPARE(Globals::TempKelvin, 300.0);
        QVERIFY(std::abs(Globals::PresMPa - 0.1) < 2e-9);
        QVERIFY(std::abs(Kit::shownNumber(find<QLabel>(pressure, "Result")) - 0.1) < 2e-9);
    }
};

int main(int argc, char** argv)
{
    App app(argc, argv);
    ProceduresWalkTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "procedures_walk_test.moc"
