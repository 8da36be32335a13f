// The state-point panel as the four property windows share it: layout,
// saturation box, mode and unit buttons, the state-point button, clear and
// the completeness test before every calculation.
#include "App.h"
#include "FugacityWindow.h"
#include "Globals.h"
#include "PanelTestSupport.h"
#include "StatePointPanel.h"
#include "Thermo1.h"
#include "Thermo2.h"
#include "Thermo3.h"
#include "WindowTestSupport.h"

#include <QGroupBox>

#include <algorithm>
#include <cmath>

using namespace TestKit;
using namespace PanelTest;

namespace {

// The four windows that carry the panel, with what differs between them.
struct WindowKind {
    // Row name for the data rows made by addWindowRows and completeness_afterEachEdit_data.
    const char* name;
    // Opens the window and returns it as Kit::Window*, so each test can treat all four kinds
    // alike.
    Kit::Window* (*open)();
    // The control table that layoutMismatch checks against; its Canvas rows must also carry a
    // pixmap.
    Kit::ControlTable (*table)();
    // Gives the content size and the window title that layout_matchesTable expects.
    const Kit::WindowDesign* design;
    // openFresh writes this to Globals::WindowChoice before opening, unless the caller passes its
    // own choice.
    std::int64_t choice;            // a WindowChoice the window shows
    QStringList results;            // the labels the panel empties
    // layout_matchesTable compares both satliq and satvap with this colour; Thermo3 uses a
    // different value from the other three.
    const char* saturationColour;   // of satliq and satvap
};

// The tests pick windows by index (0 FugacityWindow, 1 Thermo1, 2 Thermo2, 3 Thermo3), and the row
// loops count to 4, so the order and the count must stay as they are.
const WindowKind windows[] = {
    {"FugacityWindow", [] { return static_cast<Kit::Window*>(Kit::open<FugacityWindow>()); }, FugacityWindow::controlTable,
     &FugacityWindow::design, 0, {"FugacityResult", "CoefficientResult"}, "#ff0000"},
    {"Thermo1", [] { return static_cast<Kit::Window*>(Kit::open<Thermo1>()); }, Thermo1::controlTable, &Thermo1::design, 2,
     {"Result", "Result1"}, "#ff0000"},
    {"Thermo2", [] { return static_cast<Kit::Window*>(Kit::open<Thermo2>()); }, Thermo2::controlTable, &Thermo2::design, 7,
     {"Result"}, "#ff0000"},
    {"Thermo3", [] { return static_cast<Kit::Window*>(Kit::open<Thermo3>()); }, Thermo3::controlTable, &Thermo3::design, 8,
     {"Result"}, "#ff2600"},
};

// Opens a window of the given kind, fresh, for its own property (or, with
// choice 0, with the texts it is designed with).
Kit::Window* openFresh(const WindowKind& kind, std::int64_t choice = -1)
{
    // Closes everything first, so Kit::open builds a new window instead of reusing one left by an
    // earlier row.
    closeAllWindows();
    // Shared globals such as TempKelvin, PresMPa and MolarVol would otherwise carry over from the
    // previous test.
    Globals::ResetSharedState();
    // A negative choice, the default, means the kind's own choice; for example
    // openFresh(windows[2]) sets WindowChoice to 7.
    Globals::WindowChoice = choice < 0 ? kind.choice : choice;
    Kit::Window* w = kind.open();
    // The window is made active so that typed keys and Return reach it.
    activate(w);
    return w;
}

// Adds one row per window kind, named by kind.name, holding its index in the "window" column.
void addWindowRows()
{
    QTest::addColumn<int>("window");
    for (int i = 0; i < 4; ++i)
        QTest::newRow(windows[i].name) << i;
}

// Builds the expected satliq text with the same Kit::numberText formatting, so the comparison does
// not depend on how many digits are printed.
QString liquidLine(double v) { return QStringLiteral("liquid = ") + Kit::numberText(v) + QStringLiteral(" cm\u00B3/mol"); }
QString vapourLine(double v) { return QStringLiteral("vapour = ") + Kit::numberText(v) + QStringLiteral(" cm\u00B3/mol"); }

// The refusal shown by the state-point button in T-P mode.
const QString TPWarning = QStringLiteral("warning: put a number for temperature and pressure");
const QString TVWarning = QStringLiteral("warning: put a number for temperature and molar volume");
// Shown by calculate whenever the window's own state point is not complete.
const QString Incomplete = QStringLiteral("warning: put a number for temperature, molar volume, and pressure");

} // namespace

// Each private slot is a test function; a slot ending in _data supplies its rows.
class StatePointPanelTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function and row, so no window survives into the next one.
    void cleanup() { closeAllWindows(); }

    void layout_matchesTable_data() { addWindowRows(); }
    void layout_matchesTable()
    {
        QFETCH(int, window);
        const WindowKind& kind = windows[window];
        // Choice 0 opens the window with its designed texts, so the captions can be compared with
        // the table.
        Kit::Window* w = openFresh(kind, 0);
        QCOMPARE(contentSize(w), QSize(kind.design->width, kind.design->height));
        QCOMPARE(w->windowTitle(), QString::fromUtf8(kind.design->title));
        // Empty when every control matches; otherwise the first mismatch, which is printed as the
        // failure message.
        const QString mismatch = layoutMismatch(w, kind.table());
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QVERIFY(!(w->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(w->minimumSize(), w->maximumSize());

        QCOMPARE(Kit::textColour(label(w, "warning")), QStringLiteral("#ff0000"));
        QCOMPARE(Kit::textColour(label(w, "satliq")), QString::fromLatin1(kind.saturationColour));
        QCOMPARE(Kit::textColour(label(w, "satvap")), QString::fromLatin1(kind.saturationColour));
        QVERIFY(label(w, "warning")->wordWrap());
        QVERIFY(label(w, "sat1")->wordWrap());
        // The radio buttons of each group box are one exclusive group inside it.
        for (const char* radio : {"Kelvin", "Celsius"})
            QCOMPARE(w->controls().radio(radio)->parentWidget(), w->controls().widget("GroupBox2"));
        for (const char* radio : {"RadioButtonTP", "RadioButtonTV"})
            QCOMPARE(w->controls().radio(radio)->parentWidget(), w->controls().widget("GroupBox1"));
        // Being the default button lets Return trigger the calculation, which
        // calculate_beforeAnyStatePoint_isRefused relies on.
        QVERIFY(w->controls().button("calculate")->isDefault());
        QVERIFY(!w->controls().button("PushButton1")->isDefault());
        // Every Canvas control listed in the table must have been given a picture.
        for (const Kit::Control& c : kind.table())
            if (c.kind == Kit::Kind::Canvas)
                QVERIFY2(!w->controls().canvas(c.name)->pixmap().isNull(), c.name);

        // Opening state: Kelvin, no mode, empty results.
        QVERIFY(w->controls().radio("Kelvin")->isChecked());
        QVERIFY(!w->controls().radio("Celsius")->isChecked());
        QVERIFY(!w->controls().radio("RadioButtonTP")->isChecked());
        QVERIFY(!w->controls().radio("RadioButtonTV")->isChecked());
        // No result label has any text before the first calculation.
        for (const QString& result : kind.results)
            QVERIFY(Kit::fullText(w->controls().label(result)).isEmpty());
    }

    // The box shows the saturation volumes at the typed temperature, or
    // what lies outside the saturation curve.  Each row first types 400 K.
    void saturationBox_followsTheTemperature_data()
    {
        QTest::addColumn<bool>("celsius");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("liquid");
        QTest::addColumn<QString>("vapour");
        // The value expected in Globals::TempKelvin after typing.
        QTest::addColumn<double>("kelvin");
        // Derives each row's expected texts from Globals::LiquidVapourAt at the same temperature,
        // so the test checks that the panel uses that routine and not fixed numbers.
        const auto volumes = [](const char* row, bool celsius, const char* typed, double T) {
            const Globals::Coexistence c = Globals::LiquidVapourAt(T);
            QTest::newRow(row) << celsius << QString::fromLatin1(typed) << liquidLine(c.VLiquid) << vapourLine(c.VVapour) << T;
        };
        const QString superCritical = QStringLiteral("super-critical fluid conditions");
        const QString ice = QStringLiteral("sub-triple fluid conditions (ice)");
        volumes("triple point 273.16 K", false, "273.16", 273.16);
        volumes("647.127 K, just below the critical point", false, "647.127", 647.127);
        // 100 °C is read as 100 + 273.15 = 373.15 K.
        volumes("100 degC", true, "100", 373.15);
        // 647.127 K still gives both volumes, while 647.12715 K is already past the curve; the
        // vapour line is then empty.
        QTest::newRow("just above the critical point") << false << "647.12715" << superCritical << QString() << 647.12715;
        QTest::newRow("2000 K") << false << "2000" << superCritical << QString() << 2000.0;
        // 374 °C becomes 647.15 K, which lies above the critical point.
        QTest::newRow("374 degC") << true << "374" << superCritical << QString() << 647.15;
        // 273.15 K lies just below the 273.16 K row, so it gives the ice message.
        QTest::newRow("273.15 K") << false << "273.15" << ice << QString() << 273.15;
        QTest::newRow("0 degC") << true << "0" << ice << QString() << 273.15;
        // An empty Celsius field stores 0 + 273.15 K, yet the box shows the headings and not the
        // ice message that 273.15 K typed in kelvin gives.
        QTest::newRow("empty, degC: no temperature, no ice") << true << "" << QStringLiteral("liquid") << QStringLiteral("vapour") << 273.15;
        // An emptied field (as typing a new entry starts) shows the headings;
        // an entry without a temperature leaves them.
        const QString liquid = QStringLiteral("liquid"), vapour = QStringLiteral("vapour");
        QTest::newRow("empty, K") << false << "" << liquid << vapour << 0.0;
        QTest::newRow("0 K") << false << "0" << liquid << vapour << 0.0;
        // A negative entry is still stored as it is (−5 K), but the box falls back to the
        // headings.
        QTest::newRow("-5 K") << false << "-5" << liquid << vapour << -5.0;
        // A non-numeric entry stores 0 K.
        QTest::newRow("word") << false << "warm" << liquid << vapour << 0.0;
    }
    void saturationBox_followsTheTemperature()
    {
        QFETCH(bool, celsius);
        QFETCH(QString, typed);
        // Uses Thermo1.
        Kit::Window* w = openFresh(windows[1]);
        // 126.85 °C and 400 K are the same temperature, so every row first fills the box with the
        // 400 K volumes; the row then checks that its own entry replaces them.
        if (celsius) {
            click(w->controls().radio("Celsius"));
            type(w->controls().field("dataEntryT"), QStringLiteral("126.85"));
        } else {
            type(w->controls().field("dataEntryT"), QStringLiteral("400"));
        }
        // type empties the field before typing, so an empty row leaves the field blank.
        type(w->controls().field("dataEntryT"), typed);
        QTEST(text(w, "satliq"), "liquid");
        QTEST(text(w, "satvap"), "vapour");
        QTEST(Globals::TempKelvin, "kelvin");
    }

    void saturationBox_showsTheSaturationVolumes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("liquid");
        QTest::addColumn<double>("vapour");
        QTest::newRow("273.16 K") << "273.16" << 18.019278 << 3710848.7;
        QTest::newRow("373.15 K") << "373.15" << 18.797391 << 30150.948;
    }
    void saturationBox_showsTheSaturationVolumes()
    {
        QFETCH(QString, typed);
        QFETCH(double, liquid);
        QFETCH(double, vapour);
        Kit::Window* w = openFresh(windows[0]);
        type(w->controls().field("dataEntryT"), typed);
        const QString liq = text(w, "satliq");
        const QString vap = text(w, "satvap");
        QVERIFY2(liq.startsWith("liquid = ") && liq.endsWith(QStringLiteral(" cm\u00B3/mol")), qPrintable(liq));
        QVERIFY2(vap.startsWith("vapour = ") && vap.endsWith(QStringLiteral(" cm\u00B3/mol")), qPrintable(vap));
        // mid(9) drops the nine characters of "liquid = " and chopped(8) the eight of " cm³/mol",
        // leaving the number alone.
        QVERIFY2(near(Kit::readNumber(liq.mid(9).chopped(8)), liquid, 1e-6), qPrintable(liq));
        // "vapour = " also has nine characters, so the same cuts apply.
        QVERIFY2(near(Kit::readNumber(vap.mid(9).chopped(8)), vapour, 1e-7), qPrintable(vap));
    }

    void modeSelection_relabelsAndEmptiesFields_data()
    {
        QTest::addColumn<bool>("tp");
        QTest::addColumn<QStringList>("texts");   // Parameter, Unit0, Density1, Parameter1, Unit1, Density2, PushButton1
        // In T-P mode the typed value is the pressure, the volume is what the button computes, and
        // the heading "corresponding density" sits in Density2.
        QTest::newRow("temperature and pressure") << true
            << QStringList{"Pressure", "MPa", "", "Molar Volume", "cm\u00B3/mol", "corresponding density", "volume calculation"};
        QTest::newRow("temperature and molar volume") << false
            << QStringList{"Molar Volume", "cm\u00B3/mol", "corresponding density", "Pressure", "MPa", "", "pressure calculation"};
    }
    // Each row switches from the other mode into the one under test.
    void modeSelection_relabelsAndEmptiesFields()
    {
        QFETCH(bool, tp);
        QFETCH(QStringList, texts);
        Kit::Window* w = openFresh(windows[3]);
        // From the other mode, with entries and a saturation box shown.
        click(w->controls().radio(tp ? "RadioButtonTV" : "RadioButtonTP"));
        type(w->controls().field("dataEntryPV"), QStringLiteral("20"));
        type(w->controls().field("dataEntryT"), QStringLiteral("400"));
        // Marker values: after the mode switch they show what changed and what was left as it was.
        Globals::PresMPa = 7;
        Globals::MolarVol = 8;
        Globals::TempKelvin = 9;
        click(w->controls().radio(tp ? "RadioButtonTP" : "RadioButtonTV"));
        // A mode switch empties both entry fields and returns the saturation box to its headings.
        QVERIFY(w->controls().field("dataEntryT")->text().isEmpty());
        QVERIFY(w->controls().field("dataEntryPV")->text().isEmpty());
        QCOMPARE(text(w, "satliq"), QStringLiteral("liquid"));
        QCOMPARE(text(w, "satvap"), QStringLiteral("vapour"));
        const QStringList shown{text(w, "Parameter"), text(w, "Unit0"), text(w, "Density1"), text(w, "Parameter1"),
                                text(w, "Unit1"), text(w, "Density2"), w->controls().button("PushButton1")->text()};
        QCOMPARE(shown, texts);
        // The stored pressure and molar volume stay as they were; only the panel is reset.
        QCOMPARE(Globals::PresMPa, 7.0);
        QCOMPARE(Globals::MolarVol, 8.0);
    }

    void unitSelection_convertsTemperature_data()
    {
        QTest::addColumn<bool>("tp");
        QTest::newRow("temperature and pressure") << true;
        QTest::newRow("temperature and molar volume") << false;
    }
    void unitSelection_convertsTemperature()
    {
        QFETCH(bool, tp);
        // Uses Thermo2.
        Kit::Window* w = openFresh(windows[2]);
        click(w->controls().radio(tp ? "RadioButtonTP" : "RadioButtonTV"));
        type(w->controls().field("dataEntryPV"), QStringLiteral("20"));
        type(w->controls().field("dataEntryT"), QStringLiteral("400"));
        // Switching to Celsius rewrites the typed 400 K as 400 − 273.15 = 126.85.
        click(w->controls().radio("Celsius"));
        QCOMPARE(text(w, "StaticText1"), QStringLiteral("\u00B0Celsius"));
        // The same temperature in the new unit.
        QCOMPARE(w->controls().field("dataEntryT")->text(), QStringLiteral("126.85"));
        // The pressure or volume entry is left untouched.
        QCOMPARE(w->controls().field("dataEntryPV")->text(), QStringLiteral("20"));
        // The stored temperature stays in kelvin.
        QCOMPARE(Globals::TempKelvin, 400.0);
        // The box still shows the 400 K volumes after the conversion.
        QCOMPARE(text(w, "satliq"), liquidLine(Globals::LiquidVapourAt(400).VLiquid));
        // The density line that this mode leaves empty stays empty after the unit change.
        QCOMPARE(text(w, tp ? "Density1" : "Density2"), QString());

        // A click on the unit already selected changes nothing.
        type(w->controls().field("dataEntryT"), QStringLiteral("5"));
        // Clicking the unit that is already checked must not convert a second time.
        click(w->controls().radio("Celsius"));
        QCOMPARE(w->controls().field("dataEntryT")->text(), QStringLiteral("5"));
        QCOMPARE(Globals::TempKelvin, 278.15);

        // Back to Kelvin, the field shows 278.15 and the stored value stays the same.
        click(w->controls().radio("Kelvin"));
        QCOMPARE(text(w, "StaticText1"), QStringLiteral("Kelvin"));
        QCOMPARE(w->controls().field("dataEntryT")->text(), QStringLiteral("278.15"));
        QCOMPARE(Globals::TempKelvin, 278.15);
    }

    void densityLines_followTheTypedVolume()
    {
        // Uses FugacityWindow.
        Kit::Window* w = openFresh(windows[0]);
        click(w->controls().radio("RadioButtonTV"));
        type(w->controls().field("dataEntryPV"), QStringLiteral("18"));
        // 18 cm³/mol gives 18.01528 / 18 ≈ 1.00085 g/cm³ in the expected text.
        const QString density18 = QStringLiteral("corresponding density = ") + Kit::numberText(18.01528 / 18) + QStringLiteral(" g/cm\u00B3");
        QCOMPARE(text(w, "Density1"), density18);
        QCOMPARE(text(w, "Density2"), QString());
        // Zero, negative, non-numeric and empty entries each leave the last valid density line in
        // place.
        for (const char* kept : {"0", "-3", "heavy", ""}) {
            type(w->controls().field("dataEntryPV"), QString::fromLatin1(kept));
            QCOMPARE(text(w, "Density1"), density18);
        }
        // Only the state-point button stores the volume; typing does not.
        QCOMPARE(Globals::MolarVol, 0.0);   // typing stores no molar volume

        // In T-P mode a typed pressure puts nothing in Density1, and Density2 shows the heading.
        click(w->controls().radio("RadioButtonTP"));
        type(w->controls().field("dataEntryPV"), QStringLiteral("10"));
        QCOMPARE(text(w, "Density1"), QString());
        QCOMPARE(text(w, "Density2"), QStringLiteral("corresponding density"));
    }

    // Missing, zero, negative or non-numeric entries: the mode's message,
    // no calculation, no change to the state point.
    void stateButton_refusesMissingNumbers_data()
    {
        QTest::addColumn<int>("mode");   // 0 none, 1 T-P, 2 T-V
        QTest::addColumn<bool>("celsius");
        QTest::addColumn<QString>("t");
        QTest::addColumn<QString>("pv");
        QTest::addColumn<QString>("message");
        // Every refused row shows the message of its mode; the "no mode" row shows none.
        QTest::newRow("T-P, no temperature") << 1 << false << "" << "0.1" << TPWarning;
        QTest::newRow("T-P, no pressure") << 1 << false << "300" << "" << TPWarning;
        QTest::newRow("T-P, pressure 0") << 1 << false << "300" << "0" << TPWarning;
        QTest::newRow("T-P, pressure -5") << 1 << false << "300" << "-5" << TPWarning;
        QTest::newRow("T-P, temperature a word") << 1 << false << "hot" << "0.1" << TPWarning;
        // The typed number itself must be positive: 0 °C and −10 °C are refused, although 273.15 K
        // and 263.15 K are positive.
        QTest::newRow("T-P, 0 degC") << 1 << true << "0" << "0.1" << TPWarning;
        QTest::newRow("T-V, -10 degC") << 2 << true << "-10" << "18" << TVWarning;
        QTest::newRow("T-V, no volume") << 2 << false << "300" << "" << TVWarning;
        QTest::newRow("T-V, volume a word") << 2 << false << "300" << "big" << TVWarning;
        QTest::newRow("no mode") << 0 << false << "" << "" << QString();
    }
    // Uses Thermo1.
    void stateButton_refusesMissingNumbers()
    {
        QFETCH(int, mode);
        QFETCH(bool, celsius);
        QFETCH(QString, t);
        QFETCH(QString, pv);
        Kit::Window* w = openFresh(windows[1]);
        if (mode)
            click(w->controls().radio(mode == 1 ? "RadioButtonTP" : "RadioButtonTV"));
        if (celsius)
            click(w->controls().radio("Celsius"));
        type(w->controls().field("dataEntryT"), t);
        type(w->controls().field("dataEntryPV"), pv);
        // Marker values that the refused button must leave in place.
        Globals::PresMPa = 7;
        Globals::MolarVol = 8;
        // Typing has already stored a temperature, so the snapshot is taken after it; the refused
        // button must not change it.
        const double kelvin = Globals::TempKelvin;
        click(w->controls().button("PushButton1"));
        QTEST(text(w, "warning"), "message");
        // A refusal writes no pressure or volume result.
        QCOMPARE(text(w, "ResultPV"), QString());
        QCOMPARE(Globals::PresMPa, 7.0);
        QCOMPARE(Globals::MolarVol, 8.0);
        QCOMPARE(Globals::TempKelvin, kelvin);
    }

    // Uses FugacityWindow, with neither mode chosen.
    void stateButton_withoutMode_storesOnlyTheTemperature()
    {
        Kit::Window* w = openFresh(windows[0]);
        type(w->controls().field("dataEntryT"), QStringLiteral("300"));
        type(w->controls().field("dataEntryPV"), QStringLiteral("0.1"));
        // Cleared first, so the 300 checked below can only come from the button.
        Globals::TempKelvin = 0;
        click(w->controls().button("PushButton1"));
        // Without a mode the button stores the temperature and neither the pressure nor the
        // volume.
        QCOMPARE(Globals::TempKelvin, 300.0);
        QCOMPARE(Globals::PresMPa, 0.0);
        QCOMPARE(Globals::MolarVol, 0.0);
        QCOMPARE(text(w, "ResultPV"), QString());
        QCOMPARE(text(w, "warning"), QString());
        // A temperature alone is not a complete state point, so the calculation is refused.
        calculate(w);
        QCOMPARE(text(w, "warning"), Incomplete);
    }

    // Temperature and pressure: the volume solver starts beside the
    // saturated phase on the side of the pressure (vapour when equal), and
    // near the critical point from a fixed volume.
    void stateButton_findsTheVolume_data()
    {
        QTest::addColumn<bool>("celsius");
        QTest::addColumn<QString>("t");
        QTest::addColumn<QString>("p");
        QTest::addColumn<double>("volume");   // reference, or 0 when only the side is known
        QTest::addColumn<double>("tolerance");   // relative, of the reference
        QTest::addColumn<bool>("liquid");
        // The 300 K and 26.85 °C rows expect the same volume, so Celsius is converted before the
        // solver runs.
        QTest::newRow("liquid 300 K, 0.1 MPa") << false << "300" << "0.1" << 18.07734285631749 << 1e-11 << true;
        QTest::newRow("liquid 26.85 degC, 0.1 MPa") << true << "26.85" << "0.1" << 18.07734285631749 << 1e-11 << true;
        QTest::newRow("vapour 400 K, 0.1 MPa") << false << "400" << "0.1" << 32895.9645 << 2e-9 << false;
        // 5.443418453011305 MPa is the pressure that the T-V row at 700 K and 1000 cm³/mol yields,
        // so this row checks the round trip back to 1000 cm³/mol.
        QTest::newRow("gas 700 K") << false << "700" << "5.443418453011305" << 1000.0 << 1e-9 << false;
        // Two pressures just either side at 373.15 K; each is checked only for the side the solver
        // lands on.
        QTest::newRow("below the coexistence pressure: vapour") << false << "373.15" << "0.1013" << 0.0 << 0.0 << false;
        QTest::newRow("above the coexistence pressure: liquid") << false << "373.15" << "0.1014" << 0.0 << 0.0 << true;
        QTest::newRow("647.07 K, 30 MPa: from the fixed start") << false << "647.07" << "30" << 0.0 << 0.0 << true;
    }
    // Uses Thermo2.
    void stateButton_findsTheVolume()
    {
        QFETCH(bool, celsius);
        QFETCH(QString, t);
        QFETCH(QString, p);
        QFETCH(double, volume);
        QFETCH(double, tolerance);
        QFETCH(bool, liquid);
        Kit::Window* w = openFresh(windows[2]);
        // Zeroed so that any positive volume below must have been stored by the button.
        Globals::MolarVol = 0;
        enterState(w, Mode::TP, celsius ? Unit::Celsius : Unit::Kelvin, t, p);
        // For the Celsius row: 26.85 + 273.15 = 300 K.
        const double T = celsius ? Kit::readNumber(t) + 273.15 : Kit::readNumber(t);
        const double P = Kit::readNumber(p);
        QCOMPARE(Globals::TempKelvin, T);
        QCOMPARE(Globals::PresMPa, P);
        const double V = Globals::MolarVol;
        QVERIFY2(V > 0, qPrintable(QString::number(V)));
        if (volume > 0)
            QVERIFY2(near(V, volume, tolerance), qPrintable(Kit::numberText(V)));
        // The row's liquid flag is checked against this volume boundary.
        QCOMPARE(V < 55.948075, liquid);
        // A root of the pressure equation (steep on the liquid side).
        QVERIFY(std::fabs(Globals::Haar_Pressure(T, V) - P) < 1e-8 * std::max(P, 1.0));
        // The found volume is shown in black, and Density2 carries its density hint.
        QCOMPARE(text(w, "ResultPV"), Kit::numberText(V));
        QCOMPARE(Kit::textColour(label(w, "ResultPV")), QStringLiteral("#000000"));
        QCOMPARE(text(w, "Density2"), Kit::densityHintText(V));
        QCOMPARE(text(w, "warning"), QString());
    }

    // Below the triple point the search starts from the saturation routines
    // too, which have no values there: no volume is found, the panel shows
    // the solver's 0 and a calculation is refused.
    // So does a search that stops on a flat residual far from any root (at
    // 6000 K and 3000 MPa it stops at about 2.9e26 cm³/mol).
    void stateButton_volumeNotFound_isShownAndRefused_data()
    {
        QTest::addColumn<QString>("t");
        QTest::addColumn<QString>("p");
        QTest::newRow("below the triple point") << "265" << "100";
        QTest::newRow("stopped on a flat residual") << "6000" << "3000";
    }
    // Uses Thermo3.
    void stateButton_volumeNotFound_isShownAndRefused()
    {
        QFETCH(QString, t);
        QFETCH(QString, p);
        Kit::Window* w = openFresh(windows[3]);
        enterState(w, Mode::TP, Unit::Kelvin, t, p);
        // Both rows store 0 as the volume and show "0" in ResultPV, with no density line.
        QCOMPARE(Globals::MolarVol, 0.0);
        QCOMPARE(text(w, "ResultPV"), QStringLiteral("0"));
        QCOMPARE(text(w, "Density2"), QString());
        // A stored volume of 0 makes the state point incomplete.
        calculate(w);
        QCOMPARE(text(w, "warning"), Incomplete);
        QCOMPARE(text(w, "Result"), QString());
    }

    // Temperature and molar volume: the pressure from the equation of state,
    // from 15 cm³/mol and 260 K upwards; below, "no result" in red and no
    // pressure left for a calculation.
    void stateButton_findsThePressure_data()
    {
        QTest::addColumn<bool>("celsius");
        QTest::addColumn<QString>("t");
        QTest::addColumn<QString>("v");
        QTest::addColumn<double>("pressure");   // reference; NaN: any; 0: no result
        QTest::addColumn<QString>("words");     // the phase shown where it is not a plain one
        // NaN marks rows where any pressure is accepted; only the words shown are checked.
        const double any = std::nan("");
        QTest::newRow("700 K, 1000 cm3/mol") << false << "700" << "1000" << 5.443418 << "";
        QTest::newRow("426.85 degC, 1000 cm3/mol") << true << "426.85" << "1000" << 5.443418 << "";
        // This volume is the one that the 300 K, 0.1 MPa row finds, so the pressure should come
        // back as 0.1.
        QTest::newRow("300 K, liquid at 0.1 MPa") << false << "300" << "18.07734285631749" << 0.1 << "";
        QTest::newRow("inside the two-phase region") << false << "500" << "30" << 2.637293 << "liquid + vapour";
        QTest::newRow("15 cm3/mol at 260 K") << false << "260" << "15" << any << "metastable liquid (ice VI stable)";
        // 14.99 cm³/mol is just under the 15 cm³/mol limit, and 259.99 K just under 260 K; both
        // give no result.
        QTest::newRow("14.99 cm3/mol") << false << "300" << "14.99" << 0.0 << "";
        QTest::newRow("259.99 K") << false << "259.99" << "18" << 0.0 << "";
    }
    // Uses Thermo1.
    void stateButton_findsThePressure()
    {
        QFETCH(bool, celsius);
        QFETCH(QString, t);
        QFETCH(QString, v);
        QFETCH(double, pressure);
        QFETCH(QString, words);
        Kit::Window* w = openFresh(windows[1]);
        // A no-result first, so that a computed pressure must turn black again.
        enterState(w, Mode::TV, celsius ? Unit::Celsius : Unit::Kelvin, "300", "10");
        QCOMPARE(text(w, "ResultPV"), StatePointPanel::NoResult);
        QCOMPARE(Kit::textColour(label(w, "ResultPV")), QStringLiteral("#ff0000"));
        // On a no-result the button must clear this to 0.
        Globals::PresMPa = 5;   // left over from an earlier state point
        type(w->controls().field("dataEntryT"), t);
        type(w->controls().field("dataEntryPV"), v);
        click(w->controls().button("PushButton1"));
        // In T-V mode the button stores the typed volume as MolarVol.
        QCOMPARE(Globals::MolarVol, Kit::readNumber(v));
        QCOMPARE(text(w, "Density2"), QString());
        // The warning label carries the phase words, or stays empty for a plain phase.
        QCOMPARE(text(w, "warning"), words);
        // The no-result branch: red text at 14 pt, no pressure stored, and any calculation
        // refused.
        if (pressure == 0) {
            QCOMPARE(text(w, "ResultPV"), StatePointPanel::NoResult);
            QCOMPARE(Kit::textColour(label(w, "ResultPV")), QStringLiteral("#ff0000"));
            QCOMPARE(label(w, "ResultPV")->font().pointSize(), 14);
            QCOMPARE(Globals::PresMPa, 0.0);
            calculate(w);
            QCOMPARE(text(w, "warning"), Incomplete);
            return;
        }
        // A computed pressure is shown in black at 16 pt.
        QCOMPARE(text(w, "ResultPV"), Kit::numberText(Globals::PresMPa));
        QCOMPARE(Kit::textColour(label(w, "ResultPV")), QStringLiteral("#000000"));
        QCOMPARE(label(w, "ResultPV")->font().pointSize(), 16);
        // The stored pressure must equal Procedures::PressureAt at the stored temperature and
        // volume exactly.
        QCOMPARE(Globals::PresMPa, Procedures::PressureAt(Globals::TempKelvin, Globals::MolarVol).P);
        // The words stay after a calculation.
        calculate(w);
        QCOMPARE(text(w, "warning"), words);
        // NaN rows have no reference value to compare.
        if (!std::isnan(pressure))
            QVERIFY2(near(Globals::PresMPa, pressure, 1e-6), qPrintable(Kit::numberText(Globals::PresMPa)));
    }

    void clear_resetsTheStatePointButKeepsModeAndUnit_data()
    {
        QTest::addColumn<bool>("tp");
        QTest::newRow("temperature and pressure") << true;
        QTest::newRow("temperature and molar volume") << false;
    }
    void clear_resetsTheStatePointButKeepsModeAndUnit()
    {
        QFETCH(bool, tp);
        // Uses Thermo1, whose results are Result and Result1.
        Kit::Window* w = openFresh(windows[1]);
        enterState(w, tp ? Mode::TP : Mode::TV, Unit::Celsius, "26.85", tp ? "0.1" : "18");
        calculate(w);
        QVERIFY(!text(w, "Result").isEmpty());
        // Clear follows a full calculation, so every result label starts out filled.
        click(w->controls().button("Clear"));
        QVERIFY(w->controls().field("dataEntryT")->text().isEmpty());
        QVERIFY(w->controls().field("dataEntryPV")->text().isEmpty());
        // Clear empties both fields, the state-point result, both results and the warning.
        for (const char* empty : {"ResultPV", "Result", "Result1", "warning"})
            QCOMPARE(text(w, empty), QString());
        QCOMPARE(text(w, "satliq"), QStringLiteral("liquid"));
        QCOMPARE(text(w, "satvap"), QStringLiteral("vapour"));
        // The density headings return to where the chosen mode places them.
        QCOMPARE(text(w, "Density1"), tp ? QString() : QStringLiteral("corresponding density"));
        QCOMPARE(text(w, "Density2"), tp ? QStringLiteral("corresponding density") : QString());
        // All three stored state values go back to 0.
        QCOMPARE(Globals::TempKelvin, 0.0);
        QCOMPARE(Globals::PresMPa, 0.0);
        QCOMPARE(Globals::MolarVol, 0.0);
        // The chosen mode and unit survive Clear, along with their labels and the button caption.
        QVERIFY(w->controls().radio(tp ? "RadioButtonTP" : "RadioButtonTV")->isChecked());
        QVERIFY(w->controls().radio("Celsius")->isChecked());
        QCOMPARE(text(w, "StaticText1"), QStringLiteral("\u00B0Celsius"));
        QCOMPARE(text(w, "Parameter"), tp ? QStringLiteral("Pressure") : QStringLiteral("Molar Volume"));
        QCOMPARE(w->controls().button("PushButton1")->text(), tp ? QStringLiteral("volume calculation") : QStringLiteral("pressure calculation"));
    }

    void calculate_beforeAnyStatePoint_isRefused_data() { addWindowRows(); }
    void calculate_beforeAnyStatePoint_isRefused()
    {
        QFETCH(int, window);
        Kit::Window* w = openFresh(windows[window]);
        // These globals stand in for a state point stored by another window; this window has not
        // had one, so calculate must still refuse.
        Globals::TempKelvin = 300;   // a state point left by another window does not count
        Globals::PresMPa = 0.1;
        Globals::MolarVol = 18;
        pressReturn(w);   // Return presses "calculate"
        QCOMPARE(text(w, "warning"), Incomplete);
        // No result label may be filled by the refused calculation.
        for (const QString& result : windows[window].results)
            QCOMPARE(Kit::fullText(w->controls().label(result)), QString());
    }

    // After a result, every kind of edit makes the state point incomplete
    // until the state-point button is pressed again.
    void completeness_afterEachEdit_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("edit");
        // 4 windows × 6 edits = 24 rows.
        for (int i = 0; i < 4; ++i)
            for (const char* edit : {"temperature", "pressure", "clear", "unit", "mode", "state point from elsewhere"})
                QTest::addRow("%s, %s", windows[i].name, edit) << i << QString::fromLatin1(edit);
    }
    void completeness_afterEachEdit()
    {
        QFETCH(int, window);
        QFETCH(QString, edit);
        const WindowKind& kind = windows[window];
        Kit::Window* w = openFresh(kind);
        // 300 K and 0.1 MPa give a complete state point in every window.
        enterState(w, Mode::TP, Unit::Kelvin, "300", "0.1");
        calculate(w);
        for (const QString& result : kind.results)
            QVERIFY(!Kit::fullText(w->controls().label(result)).isEmpty());
        QCOMPARE(text(w, "warning"), QString());

        if (edit == "temperature")
            type(w->controls().field("dataEntryT"), QStringLiteral("310"));
        else if (edit == "pressure")
            type(w->controls().field("dataEntryPV"), QStringLiteral("0.2"));
        else if (edit == "clear")
            click(w->controls().button("Clear"));
        else if (edit == "unit")
            click(w->controls().radio("Celsius"));
        else if (edit == "mode")
            click(w->controls().radio("RadioButtonTV"));
        else
            Globals::MolarVol = 0;   // as a Clear in another window leaves it
        // Taken right after the edit and before any calculation.
        QStringList shown;
        for (const QString& result : kind.results)
            shown << Kit::fullText(w->controls().label(result));
        // Changing only the shared global leaves this window's own state point standing.
        if (edit == "state point from elsewhere") {
            // The window's own state point stands: the same results again.
            calculate(w);
            QCOMPARE(text(w, "warning"), QString());
            for (int i = 0; i < kind.results.size(); ++i)
                QCOMPARE(Kit::fullText(w->controls().label(kind.results[i])), shown[i]);
            return;
        }
        // Every other edit empties the results at once.
        for (const QString& result : shown)
            QCOMPARE(result, QString());
        // Until the state-point button is pressed again, the calculation is refused.
        calculate(w);
        QCOMPARE(text(w, "warning"), Incomplete);
        for (const QString& result : kind.results)
            QCOMPARE(Kit::fullText(w->controls().label(result)), QString());

        // A new state point makes it complete again.
        enterState(w, Mode::TP, Unit::Kelvin, "300", "0.1");
        calculate(w);
        QCOMPARE(text(w, "warning"), QString());
        for (const QString& result : kind.results)
            QVERIFY(!Kit::fullText(w->controls().label(result)).isEmpty());
    }

    // Each window calculates at its own panel's state point, whatever
    // another window's panel stored since.
    void calculate_usesItsOwnStatePoint()
    {
        // Shared state is not reset here; the test relies only on the two windows' own state
        // points.
        closeAllWindows();
        // WindowChoice 7 before opening Thermo2 matches that window's row in the table.
        Globals::WindowChoice = 7;
        Thermo2* cp = Kit::open<Thermo2>();
        activate(cp);
        enterState(cp, Mode::TP, Unit::Kelvin, "300", "0.1");
        Globals::WindowChoice = 8;
        Thermo3* sound = Kit::open<Thermo3>();
        activate(sound);
        // This second window stores 700 K and 1000 cm³/mol in the shared globals after cp has
        // entered its state point.
        enterState(sound, Mode::TV, Unit::Kelvin, "700", "1000");
        // Set back to cp's choice before cp calculates again.
        Globals::WindowChoice = 7;
        activate(cp);
        calculate(cp);
        // The expected value uses 300 K and the volume that cp itself shows in ResultPV, not the
        // 700 K and 1000 cm³/mol that the other window stored.
        QCOMPARE(text(cp, "Result"), Kit::numberText(Globals::Haar_Cp(300, number(cp, "ResultPV"))));
        QVERIFY2(near(number(cp, "Result"), 75.357995, 1e-7), qPrintable(text(cp, "Result")));
    }
};

int main(int argc, char** argv)
{
    // The application object must exist before any widget is created; qExec then runs every slot
    // in order.
    App app(argc, argv);
    StatePointPanelTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "state_point_panel_test.moc"
