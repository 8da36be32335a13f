// Start-up, the start window, the selection window and the menu bar.
#include "App.h"
#include "Globals.h"
#include "Isochore.h"
#include "Pictures.h"
#include "PressuresWindow.h"
#include "Procedures.h"
#include "Selection.h"
#include "Settings.h"
#include "Start.h"
#include "TemperatureWindow.h"
#include "WindowTestSupport.h"

#include <QMenu>
#include <QMenuBar>
#include <QSettings>

using namespace TestKit;

class AppShellTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { closeAllWindows(); }

    void startUp_zeroesSharedStateAndShowsStart()
    {
        Globals::TempKelvin = 5;
        Globals::WindowChoice = 3;
        Globals::Fugacity[1] = 2;
        startProgram();
        QCOMPARE(Globals::TempKelvin, 0.0);
        QCOMPARE(Globals::WindowChoice, std::int64_t(0));
        QCOMPARE(Globals::Fugacity[1], 0.0);
        Start* start = Kit::existing<Start>();
        QVERIFY(start);
        QVERIFY(start->isVisible());
        QCOMPARE(start->windowTitle(), QStringLiteral("Start"));
        QCOMPARE(qApp->applicationVersion(), QStringLiteral("1.0.0"));
    }

    void layouts_matchTheirTables_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("Start") << 0;
        QTest::newRow("Selection") << 1;
    }
    void layouts_matchTheirTables()
    {
        QFETCH(int, which);
        Kit::Window* w = which == 0 ? static_cast<Kit::Window*>(Kit::open<Start>()) : Kit::open<Selection>();
        const Kit::WindowDesign& design = which == 0 ? Start::design : Selection::design;
        QCOMPARE(contentSize(w), QSize(design.width, design.height));
        QCOMPARE(w->windowTitle(), QString::fromUtf8(design.title));
        const QString mismatch = layoutMismatch(w, which == 0 ? Start::controlTable() : Selection::controlTable());
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
    }

    void startNext_opensOneSelectionWindow_byClickAndByReturn()
    {
        Start* start = Kit::open<Start>();
        activate(start);
        pressReturn(start);
        Selection* selection = Kit::existing<Selection>();
        QVERIFY(selection && selection->isVisible());
        click(start->controls().button("continue1"));
        int count = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            count += w->objectName() == QStringLiteral("Selection") && w->isVisible();
        QCOMPARE(count, 1);
        QCOMPARE(Kit::existing<Selection>(), selection);
    }

    void selection_storesCodesOnClick_andKeepsForOthers()
    {
        Globals::WindowChoice = 0;
        Selection* s = Kit::open<Selection>();
        struct Case { const char* radio; std::int64_t expected; };
        const Case cases[] = {
            {"Enthalpy", 2}, {"Pressures", 2}, {"InternalEnergy", 1}, {"GibbsEnergy", 5}, {"MolarVolumes", 5},
            {"HeatCapacityV", 6}, {"HeatCapacityP", 7}, {"SpeedSound", 8}, {"Fugacities", 8},
            {"JouleThomson", 9}, {"Viscosity", 10}, {"Dielectric", 11}, {"Entropy", 3}, {"HelmholtzEnergy", 4},
        };
        for (const Case& c : cases) {
            click(s->controls().radio(QString::fromLatin1(c.radio)));
            QVERIFY(s->controls().radio(QString::fromLatin1(c.radio))->isChecked());
            QCOMPARE(Globals::WindowChoice, c.expected);
        }
        int checked = 0;
        for (QRadioButton* r : s->content()->findChildren<QRadioButton*>())
            checked += r->isChecked();
        QCOMPARE(checked, 1);
    }

    void selection_nextWithNothingSelected_opensNothing()
    {
        Selection* s = Kit::open<Selection>();
        const int before = QApplication::topLevelWidgets().size();
        click(s->controls().button("PushButton1"));
        QCOMPARE(QApplication::topLevelWidgets().size(), before);
    }

    void selection_reopenedAfterClose_hasNothingSelected()
    {
        Selection* s = Kit::open<Selection>();
        click(s->controls().radio("Viscosity"));
        s->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Kit::existing<Selection>());
        s = Kit::open<Selection>();
        for (QRadioButton* r : s->content()->findChildren<QRadioButton*>())
            QVERIFY(!r->isChecked());
        QCOMPARE(Globals::WindowChoice, std::int64_t(10));
    }

    void menuBar_hasFileEditAndViewItems()
    {
        Start* start = Kit::open<Start>();
        QMenuBar* bar = start->findChild<QMenuBar*>("MenuBar1");
        QVERIFY(bar);
        QStringList texts;
        for (QAction* a : bar->actions())
            texts << a->text();
        QCOMPARE(texts, (QStringList{"&File", "&Edit", "&View", "&Settings", "&Help"}));
        QMenu* edit = bar->findChild<QMenu*>("EditMenu");
        QStringList items;
        for (QAction* a : edit->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(items, (QStringList{"&Undo", "-", "Cu&t", "&Copy", "&Paste", "&Delete", "-", "Select &All"}));
        QCOMPARE(bar->findChild<QAction*>("FileQuit")->shortcut(), QKeySequence(QKeySequence::Quit));
        QCOMPARE(bar->findChild<QAction*>("EditCopy")->shortcut(), QKeySequence(QKeySequence::Copy));
        QVERIFY(bar->findChild<QAction*>("EditClear")->shortcut().isEmpty());
        QMenu* view = bar->findChild<QMenu*>("ViewMenu");
        items.clear();
        for (QAction* a : view->actions())
            items << a->text();
        QCOMPARE(items, (QStringList{"Phase &diagram", "Plot &isochore in diagram", "&Mark result in diagram", "Fluid &tables"}));
        QCOMPARE(bar->findChild<QAction*>("ViewPhaseDiagram")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
    }

    // Temperatures on ITS-90: every window says so in its title, an entered
    // temperature is converted to the equation's scale and a shown one back;
    // the choice is remembered between runs.
    void settings_temperaturesOnIts90()
    {
        Start* start = Kit::open<Start>();
        auto* its90 = start->findChild<QAction*>("SettingsIts90");
        QVERIFY(its90);
        QVERIFY(!Kit::settings().its90);
        its90->trigger();
        QVERIFY(Kit::settings().its90);
        QVERIFY(start->windowTitle().endsWith(QStringLiteral("temperatures on ITS-90")));
        QSettings stored(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Hydrana"), QStringLiteral("VarnelDIZ"));
        QCOMPARE(stored.value("temperatures/its90").toBool(), true);

        auto* p = Kit::open<PressuresWindow>();
        QVERIFY(p->windowTitle().endsWith(QStringLiteral("temperatures on ITS-90")));
        click(p->controls().radio("Celsius"));
        type(p->controls().field("dataEntry1"), QStringLiteral("100"));
        type(p->controls().field("dataEntry"), QStringLiteral("18"));
        click(p->controls().button("calculate"));
        const double T68 = Procedures::ToEquationScale(373.15, Procedures::TemperatureScale::ITS90);
        QCOMPARE(Kit::fullNumberText(p->controls().label("Result")), Kit::numberText(Procedures::PressureAt(T68, 18).P));

        // Off again: the equation's scale.
        start->findChild<QAction*>("SettingsIts90")->trigger();
        QVERIFY(!Kit::settings().its90);
        QCOMPARE(p->windowTitle(), QStringLiteral("Pressure H2O"));
        click(p->controls().button("calculate"));
        QCOMPARE(Kit::fullNumberText(p->controls().label("Result")), Kit::numberText(Procedures::PressureAt(373.15, 18).P));
    }

    // The units of pressure and density: chosen in the menu, remembered,
    // and followed at once by what is typed, shown and listed.
    void settings_unitsOfPressureAndDensity()
    {
        Start* start = Kit::open<Start>();
        auto choose = [start](const char* name) {
            QAction* a = start->findChild<QAction*>(name);
            QVERIFY2(a, name);
            a->trigger();
        };
        choose("SettingsPressure_bar");
        QCOMPARE(Kit::settings().pressure, Procedures::PressureUnit::Bar);
        QSettings stored(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Hydrana"), QStringLiteral("VarnelDIZ"));
        QCOMPARE(stored.value("units/pressure").toString(), QStringLiteral("bar"));

        // A computed pressure in bar, then converted where it stands.
        auto* p = Kit::open<PressuresWindow>();
        activate(p);
        click(p->controls().radio("Kelvin"));
        type(p->controls().field("dataEntry1"), QStringLiteral("373.15"));
        type(p->controls().field("dataEntry"), QStringLiteral("18"));
        click(p->controls().button("calculate"));
        const double P = Procedures::PressureAt(373.15, 18).P;
        QCOMPARE(Kit::fullNumberText(p->controls().label("Result")), Kit::numberText(P * 10));
        QCOMPARE(p->controls().label("StaticText1")->text(), QStringLiteral("bar"));
        choose("SettingsPressure_kbar");
        QCOMPARE(Kit::fullNumberText(p->controls().label("Result")), Kit::numberText(P / 100));
        QCOMPARE(p->controls().label("StaticText1")->text(), QStringLiteral("kbar"));

        // An isochore's list, its heading and its saved name follow the unit.
        Isochore* iso = openIsochore(QStringLiteral("18"));
        QVERIFY(iso);
        type(iso->controls().field("minimum"), QStringLiteral("100"));
        type(iso->controls().field("maximum"), QStringLiteral("200"));
        type(iso->controls().field("interval"), QStringLiteral("50"));
        click(iso->controls().button("calculate"));
        Kit::TextListModel* list = iso->controls().listModel("ListBox1");
        QCOMPARE(list->rowCount(), 3);
        const double kbar = list->number(2, 1);
        QCOMPARE(list->heading(1), QStringLiteral("Pressure (kbar)"));
        QCOMPARE(list->dataName(1), QStringLiteral("P_kbar"));
        choose("SettingsPressure_MPa");
        QCOMPARE(list->number(2, 1), kbar * 100);
        QCOMPARE(list->dataName(1), QStringLiteral("P_MPa"));

        // The density of the isochore in kg/m³.
        choose("SettingsDensity_kg_m3");
        QCOMPARE(stored.value("units/density").toString(), QStringLiteral("kg_m3"));
        QCOMPARE(Kit::fullNumberText(iso->controls().label("ResultV1")), Kit::numberText(Procedures::DensityKgPerM3(18)));
        QCOMPARE(iso->controls().label("StaticText9")->text(), QStringLiteral("kg/m\u00B3"));

        // A typed pressure is read in the unit, and converted, not lost, on a change.
        choose("SettingsPressure_bar");
        auto* t = Kit::open<TemperatureWindow>();
        activate(t);
        type(t->controls().field("dataEntry1"), QStringLiteral("1000"));
        QCOMPARE(t->pressure(), 100.0);
        choose("SettingsPressure_MPa");
        QCOMPARE(t->controls().field("dataEntry1")->text(), QStringLiteral("100"));
        QCOMPARE(t->pressure(), 100.0);
        choose("SettingsDensity_g_cm3");
    }

    void pictures_areLoadedOntoCanvases()
    {
        Start* start = Kit::open<Start>();
        for (const char* name : {"Canvas1", "Canvas2"}) {
            QLabel* canvas = start->controls().canvas(name);
            QVERIFY2(!canvas->pixmap().isNull(), name);
        }
        QVERIFY(Pictures::get(QStringLiteral("no-such-picture.JPG")) == nullptr);
    }

    void editMenu_actsOnTheFocusedField()
    {
        Start* start = Kit::open<Start>();
        activate(start);
        auto* field = new QLineEdit(start->content());
        field->show();
        type(field, QStringLiteral("18.07"));
        QMenuBar* bar = start->findChild<QMenuBar*>("MenuBar1");
        bar->findChild<QAction*>("EditSelectAll")->trigger();
        QCOMPARE(field->selectedText(), QStringLiteral("18.07"));
        bar->findChild<QAction*>("EditClear")->trigger();
        QCOMPARE(field->text(), QString());
        bar->findChild<QAction*>("EditUndo")->trigger();
        QCOMPARE(field->text(), QStringLiteral("18.07"));
    }
};

int main(int argc, char** argv)
{
    App app(argc, argv);
    AppShellTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "app_shell_test.moc"
