// The pressure window: typing, hints, calculation, clearing, and the way
// from the start window through the selection to the pressure and isochore
// windows.
#include "App.h"
#include "Globals.h"
#include "Isochore.h"
#include "Openers.h"
#include "PressuresWindow.h"
#include "Selection.h"
#include "Start.h"
#include "WindowTestSupport.h"

#include <QRegularExpression>

#include <cmath>

using namespace TestKit;

namespace {

// The first number in a text, or NaN.
double numberIn(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("[-+]?[0-9]+(\\.[0-9]*)?([eE][-+]?[0-9]+)?"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(0).toDouble() : std::nan("");
}

const QString Validation = QStringLiteral("warning: put a number for temperature and molar volume");

} // namespace

class PressureWindowTest : public QObject {
    Q_OBJECT

    PressuresWindow* w = nullptr;
    QLineEdit* volume() { return w->controls().field("dataEntry"); }
    QLineEdit* temperature() { return w->controls().field("dataEntry1"); }
    QLabel* label(const char* name) { return w->controls().label(name); }
    QAbstractButton* button(const char* name) { return w->controls().button(name); }
    QRadioButton* radio(const char* name) { return w->controls().radio(name); }

private slots:
    void init()
    {
        Globals::ResetSharedState();
        Open::PressuresWindow();
        w = Kit::existing<PressuresWindow>();
        QVERIFY(w);
        activate(w);
    }
    void cleanup() { closeAllWindows(); }

    void layout_matchesTable()
    {
        {
            // Before its first activation the window shows its design texts.
            PressuresWindow fresh;
            const QString mismatch = layoutMismatch(&fresh, PressuresWindow::controlTable());
            QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
            QCOMPARE(tabOrder(&fresh), (QStringList{"dataEntry", "dataEntry1", "calculate", "Kelvin", "Celsius", "PushButton1", "Clear"}));
        }
        QCOMPARE(w->windowTitle(), QStringLiteral("Pressure H2O"));
        QCOMPARE(contentSize(w), QSize(470, 350));
        QCOMPARE(QSize(PressuresWindow::design.width, PressuresWindow::design.height), QSize(470, 350));
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
        QCOMPARE(Kit::textColour(label("warning")), QStringLiteral("#ff0000"));
        for (const char* hint : {"temperaturelimit", "liquidlimit", "vapourlimit"})
            QCOMPARE(Kit::textColour(label(hint)), QStringLiteral("#ff2600"));
        QVERIFY(radio("Kelvin")->isChecked());
        QVERIFY(!radio("Celsius")->isChecked());
        QVERIFY(!label("Canvas2")->pixmap().isNull());
        // Activation writes the unit text with its superscript.
        QCOMPARE(Kit::fullText(label("StaticText2")), QStringLiteral("cm\u00B3/mol"));
    }

    void molarVolume_storesAndShowsDensity_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("density");
        QTest::addColumn<bool>("kgPerM3");   // the density unit of the settings
        QTest::newRow("18") << "18" << 18.0 << QStringLiteral("corresponding density = 1.000848888888889 g/cm\u00B3") << false;
        QTest::newRow("18, kg/m3") << "18" << 18.0 << QStringLiteral("corresponding density = 1000.8488888888888 kg/m\u00B3") << true;
        QTest::newRow("1e3, kg/m3") << "1e3" << 1000.0 << QStringLiteral("corresponding density = 18.015279999999997 kg/m\u00B3") << true;
        QTest::newRow("zero") << "0" << 0.0 << QStringLiteral("corresponding density") << false;
        QTest::newRow("negative") << "-5" << -5.0 << QStringLiteral("corresponding density") << true;
        QTest::newRow("word") << "water" << 0.0 << QStringLiteral("corresponding density") << false;
    }
    void molarVolume_storesAndShowsDensity()
    {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(QString, density);
        QFETCH(bool, kgPerM3);
        Kit::Settings s = Kit::settings();
        s.density = kgPerM3 ? Procedures::DensityUnit::KgPerM3 : Procedures::DensityUnit::GramPerCm3;
        Kit::setSettings(s);
        type(volume(), typed);
        QCOMPARE(Globals::MolarVol, stored);
        QCOMPARE(Kit::fullText(label("Density")), density);
        s.density = Procedures::DensityUnit::GramPerCm3;
        Kit::setSettings(s);
    }

    void temperature_storesKelvinAndShowsSaturationHint_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("celsius");
        QTest::addColumn<double>("kelvin");
        QTest::addColumn<bool>("hint");
        QTest::newRow("373.15 K") << "373.15" << false << 373.15 << true;
        QTest::newRow("100 C") << "100" << true << 373.15 << true;
        QTest::newRow("critical K") << "647.12715" << false << 647.12715 << false;
        QTest::newRow("critical C") << "373.97715" << true << 373.97715 + 273.15 << false;
        QTest::newRow("just below") << "647.127" << false << 647.127 << true;
        QTest::newRow("above") << "700" << false << 700.0 << false;
    }
    void temperature_storesKelvinAndShowsSaturationHint()
    {
        QFETCH(QString, typed);
        QFETCH(bool, celsius);
        QFETCH(double, kelvin);
        QFETCH(bool, hint);
        if (celsius)
            click(radio("Celsius"));
        type(temperature(), typed);
        QCOMPARE(Globals::TempKelvin, kelvin);
        if (!hint) {
            for (const char* name : {"temperaturelimit", "liquidlimit", "vapourlimit"})
                QVERIFY2(Kit::fullText(label(name)).isEmpty(), name);
            return;
        }
        QCOMPARE(Kit::fullText(label("temperaturelimit")), QStringLiteral("At temperatures below critical point:"));
        const QString liquid = Kit::fullText(label("liquidlimit"));
        const QString vapour = Kit::fullText(label("vapourlimit"));
        QVERIFY2(liquid.startsWith(QStringLiteral("  Vm (liquid) < ")) && liquid.endsWith(QStringLiteral(" cm\u00B3/mol")), qPrintable(liquid));
        QVERIFY2(vapour.startsWith(QStringLiteral("  Vm (vapour) > ")) && vapour.endsWith(QStringLiteral(" cm\u00B3/mol")), qPrintable(vapour));
        // The hint shows the equation's coexisting volumes unrounded.
        const Globals::Coexistence c = Globals::LiquidVapourAt(kelvin);
        QCOMPARE(liquid, QStringLiteral("  Vm (liquid) < ") + Kit::numberText(c.VLiquid) + QStringLiteral(" cm\u00B3/mol"));
        QCOMPARE(vapour, QStringLiteral("  Vm (vapour) > ") + Kit::numberText(c.VVapour) + QStringLiteral(" cm\u00B3/mol"));
        if (kelvin == 373.15) {
            QVERIFY2(std::abs(numberIn(liquid) - 18.7974) < 1e-3, qPrintable(liquid));
            QVERIFY2(std::abs(numberIn(vapour) - 30150.95) < 0.1, qPrintable(vapour));
        }
    }

    void temperature_belowTriplePoint_showsNoHint()
    {
        type(temperature(), QStringLiteral("270"));
        QCOMPARE(Kit::fullText(label("liquidlimit")), QString());
        QCOMPARE(Kit::fullText(label("vapourlimit")), QString());
    }

    void unitSwitch_keepsEntryAndHint()
    {
        type(temperature(), QStringLiteral("373.15"));
        const QString hint = Kit::fullText(label("liquidlimit"));
        click(radio("Celsius"));
        QCOMPARE(Kit::fullText(label("StaticText4")), QStringLiteral("\u00B0Celsius"));
        QCOMPARE(temperature()->text(), QStringLiteral("373.15"));
        QCOMPARE(Kit::fullText(label("liquidlimit")), hint);
        QCOMPARE(Globals::TempKelvin, 373.15);
        click(radio("Kelvin"));
        QCOMPARE(Kit::fullText(label("StaticText4")), QStringLiteral("Kelvin"));
    }

    void calculate_data()
    {
        QTest::addColumn<QString>("V");
        QTest::addColumn<QString>("T");
        QTest::addColumn<bool>("celsius");
        QTest::addColumn<QString>("outcome");   // "pressure", "no result" or "warning"
        QTest::addColumn<double>("expected");   // MPa, for "pressure"
        QTest::addColumn<QString>("phase");     // the words beside a pressure
        const QString liquid = QStringLiteral("liquid");
        QTest::newRow("300 K, 18") << "18" << "300" << false << "pressure" << 9.746090 << liquid;
        QTest::newRow("500 K, 30: liquid + vapour") << "30" << "500" << false << "pressure" << 2.637293
                                                    << "liquid + vapour: the coexistence pressure";
        QTest::newRow("25 C, 25.736: liquid + vapour") << "25.736" << "25" << true << "pressure" << 0.00316909
                                                       << "liquid + vapour: the coexistence pressure";
        QTest::newRow("700 K, 1000") << "1000" << "700" << false << "pressure" << 5.443418 << "supercritical";
        QTest::newRow("26.85 C, 18") << "18" << "26.85" << true << "pressure" << 9.746090 << liquid;
        QTest::newRow("lowest V and T") << "15" << "260" << false << "pressure" << qQNaN() << "metastable liquid (ice VI stable)";
        QTest::newRow("0 C is 273.15 K: above the melting pressure of ice Ih") << "18" << "0" << true << "pressure" << qQNaN() << liquid;
        QTest::newRow("265 K, 18: ice Ih stable") << "18" << "265" << false << "pressure" << qQNaN() << "metastable liquid (ice Ih stable)";
        QTest::newRow("V below 15") << "14.99" << "300" << false << "no result" << 0.0 << "";
        QTest::newRow("T below 260") << "18" << "259.99" << false << "no result" << 0.0 << "";
        // The warning names only what is missing.
        const QString forT = QStringLiteral("warning: put a number for temperature");
        const QString forV = QStringLiteral("warning: put a number for molar volume");
        QTest::newRow("empty V") << "" << "300" << false << "warning" << 0.0 << forV;
        QTest::newRow("word T") << "18" << "hot" << false << "warning" << 0.0 << forT;
        QTest::newRow("zero V") << "0" << "300" << false << "warning" << 0.0 << forV;
        QTest::newRow("negative T") << "18" << "-5" << false << "warning" << 0.0 << forT;
        QTest::newRow("-273.15 C is 0 K") << "18" << "-273.15" << true << "warning" << 0.0 << forT;
        QTest::newRow("both missing") << "" << "" << false << "warning" << 0.0 << Validation;
    }
    void calculate()
    {
        QFETCH(QString, V);
        QFETCH(QString, T);
        QFETCH(bool, celsius);
        QFETCH(QString, outcome);
        QFETCH(double, expected);
        QFETCH(QString, phase);
        Globals::PresMPa = -1;
        if (celsius)
            click(radio("Celsius"));
        type(volume(), V);
        type(temperature(), T);
        click(button("calculate"));
        QLabel* result = label("Result");
        if (outcome == QStringLiteral("pressure")) {
            const double shown = Kit::shownNumber(result);
            QCOMPARE(Kit::fullText(result), Kit::numberText(Globals::PresMPa));
            QVERIFY2(shown != 0, qPrintable(result->text()));
            if (!std::isnan(expected))
                QVERIFY2(std::abs(shown - expected) < 1e-5 * std::max(1.0, std::abs(expected)), qPrintable(result->text()));
            QCOMPARE(Kit::textColour(result), QStringLiteral("#000000"));
            QCOMPARE(result->font().pointSize(), 16);
            QCOMPARE(label("warning")->text(), phase);
            QCOMPARE(Kit::textColour(label("warning")), phase.startsWith("metastable") ? "#ff0000" : "#000000");
        } else if (outcome == QStringLiteral("no result")) {
            QCOMPARE(result->text(), QStringLiteral("no result"));
            QCOMPARE(Kit::textColour(result), QStringLiteral("#ff0000"));
            QCOMPARE(result->font().pointSize(), 14);
            QCOMPARE(Globals::PresMPa, -1.0);
            // Below 15 cm3/mol or 260 K: outside the equation's range.
            QCOMPARE(Kit::fullText(label("warning")), QStringLiteral("no result: outside the range of the equation (260\u20132500 K, up to 3000 MPa, from 15 cm\u00b3/mol)"));
        } else {
            QCOMPARE(Kit::fullText(label("warning")), phase);
            QVERIFY(result->text().isEmpty());
            QCOMPARE(Globals::PresMPa, -1.0);
        }
        QCOMPARE(Globals::MolarVol, Kit::readNumber(V));
        QCOMPARE(Globals::TempKelvin, Kit::readNumber(T) + (celsius ? 273.15 : 0.0));
    }

    void calculate_afterNoResult_showsBlackAt16_andReturnCalculates()
    {
        type(volume(), QStringLiteral("10"));
        type(temperature(), QStringLiteral("300"));
        pressReturn(w);
        QCOMPARE(Kit::fullText(label("Result")), QStringLiteral("no result"));
        type(volume(), QStringLiteral("18"));
        QVERIFY(Kit::fullText(label("Result")).isEmpty());
        // The edit empties the text only; colour and size stay until the next calculation.
        QCOMPARE(Kit::textColour(label("Result")), QStringLiteral("#ff0000"));
        pressReturn(w);
        QVERIFY2(std::abs(Kit::readNumber(Kit::fullText(label("Result"))) - 9.746090) < 1e-5, qPrintable(Kit::fullText(label("Result"))));
        QCOMPARE(Kit::textColour(label("Result")), QStringLiteral("#000000"));
        QCOMPARE(label("Result")->font().pointSize(), 16);
        QCOMPARE(Globals::PresMPa, Kit::readNumber(Kit::fullText(label("Result"))));
    }

    void edits_emptyResultAndMessage_data()
    {
        QTest::addColumn<int>("edit");
        QTest::newRow("molar volume") << 0;
        QTest::newRow("temperature") << 1;
        QTest::newRow("Celsius") << 2;
        QTest::newRow("Kelvin") << 3;
    }
    void edits_emptyResultAndMessage()
    {
        QFETCH(int, edit);
        const auto act = [&] {
            switch (edit) {
            case 0: type(volume(), QStringLiteral("20")); break;
            case 1: type(temperature(), QStringLiteral("310")); break;
            case 2: click(radio("Celsius")); break;
            case 3: click(radio("Kelvin")); break;
            }
        };
        type(volume(), QStringLiteral("18"));
        type(temperature(), QStringLiteral("300"));
        click(button("calculate"));
        QVERIFY(!Kit::fullText(label("Result")).isEmpty());
        act();
        QVERIFY(Kit::fullText(label("Result")).isEmpty());

        type(volume(), QStringLiteral("-1"));
        click(button("calculate"));
        QCOMPARE(Kit::fullText(label("warning")), QStringLiteral("warning: put a number for molar volume"));
        act();
        QVERIFY(Kit::fullText(label("warning")).isEmpty());
    }

    void clear_resetsWindow()
    {
        click(radio("Celsius"));
        type(volume(), QStringLiteral("18"));
        type(temperature(), QStringLiteral("26.85"));
        click(button("calculate"));
        click(button("Clear"));
        QVERIFY(volume()->text().isEmpty());
        QVERIFY(temperature()->text().isEmpty());
        QVERIFY(Kit::fullText(label("Result")).isEmpty());
        QVERIFY(Kit::fullText(label("warning")).isEmpty());
        QVERIFY(radio("Kelvin")->isChecked());
        QVERIFY(!radio("Celsius")->isChecked());
        QCOMPARE(Kit::fullText(label("StaticText4")), QStringLiteral("Kelvin"));
        for (const char* name : {"temperaturelimit", "liquidlimit", "vapourlimit"})
            QVERIFY2(Kit::fullText(label(name)).isEmpty(), name);
        QCOMPARE(Kit::fullText(label("Density")), QStringLiteral("corresponding density"));
        QCOMPARE(Globals::MolarVol, 0.0);
    }

    void reopened_startsFresh_sharedStateKept()
    {
        type(volume(), QStringLiteral("18"));
        type(temperature(), QStringLiteral("300"));
        click(button("calculate"));
        const double pressure = Globals::PresMPa;
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Kit::existing<PressuresWindow>());
        Open::PressuresWindow();
        w = Kit::existing<PressuresWindow>();
        QVERIFY(volume()->text().isEmpty());
        QVERIFY(Kit::fullText(label("Result")).isEmpty());
        QCOMPARE(Kit::fullText(label("Density")), QStringLiteral("corresponding density"));
        QCOMPARE(Globals::MolarVol, 18.0);
        QCOMPARE(Globals::TempKelvin, 300.0);
        QCOMPARE(Globals::PresMPa, pressure);
    }

    void navigation_startSelectionPressureIsochore()
    {
        closeAllWindows();
        Start* start = Kit::open<Start>();
        activate(start);
        click(start->controls().button("continue1"));
        Selection* selection = Kit::existing<Selection>();
        QVERIFY(selection);
        activate(selection);
        click(selection->controls().radio("Pressures"));
        pressReturn(selection);
        w = Kit::existing<PressuresWindow>();
        QVERIFY(w && w->isVisible());
        QVERIFY(start->isVisible() && selection->isVisible());
        // "next" again reuses the one pressure window.
        click(selection->controls().button("PushButton1"));
        QCOMPARE(Kit::existing<PressuresWindow>(), w);
        int count = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            count += top->objectName() == QStringLiteral("PressuresWindow") && top->isVisible();
        QCOMPARE(count, 1);

        activate(w);
        type(volume(), QStringLiteral("30"));
        click(button("PushButton1"));
        Isochore* isochore = Kit::existing<Isochore>();
        QVERIFY(isochore && isochore->isVisible());
        QVERIFY(w->isVisible());
        activate(isochore);
        QCOMPARE(Kit::fullText(isochore->controls().label("ResultV")), QStringLiteral("30"));
        QCOMPARE(Kit::fullText(isochore->controls().label("ResultV1")), Kit::numberText(18.01528 / 30));
        click(button("PushButton1"));
        QCOMPARE(Kit::existing<Isochore>(), isochore);
    }
};

int main(int argc, char** argv)
{
    App app(argc, argv);
    PressureWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "pressure_window_test.moc"
