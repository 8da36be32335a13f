// Every window as an assistive technology sees it: radio buttons announced
// as radio buttons, text fields named by the caption beside them, and every
// control of the table reachable with Tab in the table's order.
#include "BubbleDewPoint.h"
#include "FugacityWindow.h"
#include "Isochore.h"
#include "LiquidVapourEq.h"
#include "MathAnal.h"
#include "MathAnalT.h"
#include "PressuresWindow.h"
#include "Selection.h"
#include "Start.h"
#include "TemperatureWindow.h"
#include "Thermo1.h"
#include "Thermo2.h"
#include "Thermo3.h"
#include "VolumeWindow.h"
#include "WindowTestSupport.h"

#include <QAccessible>
#include <QAccessibleInterface>

using namespace TestKit;

namespace {

struct WindowKind {
    const char* name;
    Kit::Window* (*open)();
    Kit::ControlTable (*table)();
    // Accessible names of the text fields, as "field=name" pairs.
    QStringList fieldNames;
};

template <class W>
Kit::Window* openWindow() { return Kit::open<W>(); }

const WindowKind kinds[] = {
    {"Start", openWindow<Start>, Start::controlTable, {}},
    {"Selection", openWindow<Selection>, Selection::controlTable, {}},
    {"PressuresWindow", openWindow<PressuresWindow>, PressuresWindow::controlTable,
     {"dataEntry=Molar Volume", "dataEntry1=Temperature"}},
    {"VolumeWindow", openWindow<VolumeWindow>, VolumeWindow::controlTable,
     {"dataEntryP=Pressure", "dataEntryT=Temperature", "dataEntryV=Molar Volume"}},
    {"MathAnal", openWindow<MathAnal>, MathAnal::controlTable, {}},
    {"TemperatureWindow", openWindow<TemperatureWindow>, TemperatureWindow::controlTable,
     {"dataEntry=Molar Volume", "dataEntry1=Pressure", "dataEntryT=Temperature"}},
    {"MathAnalT", openWindow<MathAnalT>, MathAnalT::controlTable, {}},
    {"Isochore", openWindow<Isochore>, Isochore::controlTable,
     {"minimum=min. temperature", "maximum=max. temperature", "interval=step temperature"}},
    {"FugacityWindow", openWindow<FugacityWindow>, FugacityWindow::controlTable,
     {"dataEntryT=Temperature", "dataEntryPV=parameter"}},
    {"Thermo1", openWindow<Thermo1>, Thermo1::controlTable, {"dataEntryT=Temperature", "dataEntryPV=parameter"}},
    {"Thermo2", openWindow<Thermo2>, Thermo2::controlTable, {"dataEntryT=Temperature", "dataEntryPV=parameter"}},
    {"Thermo3", openWindow<Thermo3>, Thermo3::controlTable, {"dataEntryT=Temperature", "dataEntryPV=parameter"}},
    {"BubbleDewPoint", openWindow<BubbleDewPoint>, BubbleDewPoint::controlTable, {"dataEntry=parameter"}},
    {"LiquidVapourEq", openWindow<LiquidVapourEq>, LiquidVapourEq::controlTable,
     {"DataEntryV=Molar Volume", "DataEntryT=Temperature"}},
};

QAccessibleInterface* accessible(QWidget* w)
{
    return QAccessible::queryAccessibleInterface(w);
}

void addWindowRows()
{
    QTest::addColumn<int>("which");
    for (int i = 0; i < int(std::size(kinds)); ++i)
        QTest::newRow(kinds[i].name) << i;
}

bool focusable(Kit::Kind kind)
{
    return kind == Kit::Kind::TextField || kind == Kit::Kind::PushButton || kind == Kit::Kind::RadioButton
        || kind == Kit::Kind::ListBox;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { closeAllWindows(); }

    void everyWindow_announcesRadioButtonsAsRadioButtons_data() { addWindowRows(); }
    void everyWindow_announcesRadioButtonsAsRadioButtons()
    {
        QFETCH(int, which);
        Kit::Window* w = kinds[which].open();
        for (QRadioButton* radio : w->content()->findChildren<QRadioButton*>()) {
            QAccessibleInterface* iface = accessible(radio);
            QVERIFY(iface);
            QCOMPARE(iface->role(), QAccessible::RadioButton);
            QCOMPARE(iface->text(QAccessible::Name), radio->text());
            QCOMPARE(iface->state().checked, radio->isChecked());
        }
    }

    void everyWindow_namesEachFieldAfterItsCaption_data() { addWindowRows(); }
    void everyWindow_namesEachFieldAfterItsCaption()
    {
        QFETCH(int, which);
        Kit::Window* w = kinds[which].open();
        QStringList names;
        for (QLineEdit* field : w->content()->findChildren<QLineEdit*>()) {
            QAccessibleInterface* iface = accessible(field);
            QVERIFY(iface);
            QCOMPARE(iface->role(), QAccessible::EditableText);
            names << field->objectName() + QLatin1Char('=') + iface->text(QAccessible::Name);
        }
        names.sort();
        QStringList expected = kinds[which].fieldNames;
        expected.sort();
        QCOMPARE(names, expected);
    }

    void everyWindow_reachesItsControlsWithTabInTableOrder_data() { addWindowRows(); }
    void everyWindow_reachesItsControlsWithTabInTableOrder()
    {
        QFETCH(int, which);
        Kit::Window* w = kinds[which].open();
        QStringList expected;
        for (const Kit::Control& c : kinds[which].table())
            if (focusable(c.kind))
                expected << QString::fromUtf8(c.name);
        QCOMPARE(tabOrder(w), expected);
    }

    // A caption that a handler changes renames its field at once.
    void changedCaption_renamesItsField()
    {
        Thermo1* w = Kit::open<Thermo1>();
        click(w->controls().radio("RadioButtonTP"));
        QCOMPARE(accessible(w->controls().field("dataEntryPV"))->text(QAccessible::Name), QStringLiteral("Pressure"));
        click(w->controls().radio("RadioButtonTV"));
        QCOMPARE(accessible(w->controls().field("dataEntryPV"))->text(QAccessible::Name), QStringLiteral("Molar Volume"));

        BubbleDewPoint* b = Kit::open<BubbleDewPoint>();
        click(b->controls().radio("RadioButtonPh"));
        QCOMPARE(accessible(b->controls().field("dataEntry"))->text(QAccessible::Name), QStringLiteral("Pressure"));
    }

    // Arrow keys move the choice within a group, as a keyboard user expects
    // of radio buttons, and the group stays exclusive.
    void arrowKeys_moveTheChoiceWithinAGroup()
    {
        VolumeWindow* w = Kit::open<VolumeWindow>();
        activate(w);
        QRadioButton* kelvin = w->controls().radio("Kelvin");
        QRadioButton* celsius = w->controls().radio("Celsius");
        kelvin->setFocus();
        QTest::keyClick(kelvin, Qt::Key_Down);
        QVERIFY(celsius->isChecked());
        QVERIFY(!kelvin->isChecked());
        QCOMPARE(w->controls().label("StaticText8")->text(), Kit::CelsiusText);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
