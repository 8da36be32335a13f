#include "MenuBar.h"

#include "Settings.h"
#include "TableOut.h"
#include "WindowKit.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFont>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace MenuBar1 {

namespace {

MenuHook helpMenu = nullptr;
ViewMenuHook viewMenu = nullptr;

QLineEdit* focusedField()
{
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

// A Settings menu of the choices of a unit ("SettingsPressure_bar"), which
// sets `member` of the settings.
template <class Unit>
QMenu* addUnitMenu(QMenu* settings, const QString& title, const char* name, std::initializer_list<Unit> units,
                   Unit Kit::Settings::*member, QMainWindow* window)
{
    QMenu* menu = settings->addMenu(title);
    menu->setObjectName(QStringLiteral("Settings%1Menu").arg(QLatin1String(name)));
    auto* group = new QActionGroup(menu);
    for (Unit u : units) {
        QAction* a = menu->addAction(QStringLiteral("&") + QString::fromUtf8(Procedures::UnitSymbol(u)));
        a->setObjectName(QStringLiteral("Settings%1_%2").arg(QLatin1String(name), QLatin1String(Procedures::ColumnEnding(u))));
        a->setCheckable(true);
        a->setData(int(u));
        group->addAction(a);
        QObject::connect(a, &QAction::triggered, window, [u, member] {
            Kit::Settings s = Kit::settings();
            s.*member = u;
            Kit::setSettings(s);
        });
    }
    return menu;
}

// An Edit item acts on the focused text field; where it has a meaning
// there, on a focused result label (`onResult`: copy its number's full
// text) or a focused table (`onTable`: copy its selected rows, select all).
QAction* addItem(QMenu* menu, const char* name, const QString& text, QKeySequence::StandardKey key,
                 void (*edit)(QLineEdit*), void (*onResult)(const QLabel*) = nullptr,
                 void (*onTable)(QAbstractItemView*) = nullptr)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    if (key != QKeySequence::UnknownKey)
        action->setShortcut(key);
    QObject::connect(action, &QAction::triggered, action, [edit, onResult, onTable] {
        QWidget* focus = QApplication::focusWidget();
        if (QLineEdit* field = focusedField())
            edit(field);
        else if (auto* label = qobject_cast<QLabel*>(focus); label && onResult)
            onResult(label);
        else if (auto* view = qobject_cast<QAbstractItemView*>(focus); view && onTable)
            onTable(view);
    });
    return action;
}

void addSeparator(QMenu* menu, const char* name)
{
    menu->addSeparator()->setObjectName(QString::fromLatin1(name));
}

} // namespace

void setHelpMenu(MenuHook addHelpMenu)
{
    helpMenu = addHelpMenu;
}

void setViewMenu(ViewMenuHook fillViewMenu)
{
    viewMenu = fillViewMenu;
}

QMenuBar* install(QMainWindow* window)
{
    auto* bar = new QMenuBar(window);
    bar->setObjectName(QStringLiteral("MenuBar1"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(13);
    bar->setFont(font);

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    QAction* saveTable = file->addAction(QStringLiteral("Save &table as CSV\u2026"));
    saveTable->setObjectName(QStringLiteral("FileSaveTable"));
    saveTable->setEnabled(false);
    QObject::connect(saveTable, &QAction::triggered, window, [window] { Kit::saveTableWithDialog(window); });
    QObject::connect(file, &QMenu::aboutToShow, window, [window, saveTable] { saveTable->setEnabled(Kit::hasTableRows(window)); });
    addSeparator(file, "FileSeparator");
    QAction* quit = file->addAction(QStringLiteral("&Quit"));
    quit->setObjectName(QStringLiteral("FileQuit"));
    quit->setShortcut(QKeySequence::Quit);
    quit->setMenuRole(QAction::QuitRole);
    QObject::connect(quit, &QAction::triggered, qApp, &QApplication::quit, Qt::QueuedConnection);

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    addItem(edit, "EditUndo", QStringLiteral("&Undo"), QKeySequence::Undo, [](QLineEdit* f) { f->undo(); });
    addSeparator(edit, "UntitledMenu1");
    addItem(edit, "EditCut", QStringLiteral("Cu&t"), QKeySequence::Cut, [](QLineEdit* f) { f->cut(); });
    addItem(edit, "EditCopy", QStringLiteral("&Copy"), QKeySequence::Copy, [](QLineEdit* f) { f->copy(); },
            Kit::copyFullNumber,   // a result label copies its number's full text
            [](QAbstractItemView* v) { Kit::copySelectedRows(v); });
    addItem(edit, "EditPaste", QStringLiteral("&Paste"), QKeySequence::Paste, [](QLineEdit* f) { f->paste(); });
    addItem(edit, "EditClear", QStringLiteral("&Delete"), QKeySequence::UnknownKey, [](QLineEdit* f) { f->del(); });
    addSeparator(edit, "UntitledMenu0");
    addItem(edit, "EditSelectAll", QStringLiteral("Select &All"), QKeySequence::SelectAll, [](QLineEdit* f) { f->selectAll(); },
            nullptr, [](QAbstractItemView* v) { v->selectAll(); });

    if (viewMenu) {
        QMenu* view = bar->addMenu(QStringLiteral("&View"));
        view->setObjectName(QStringLiteral("ViewMenu"));
        viewMenu(view, window);
    }

    // Settings: remembered between runs, the same in every window.
    QMenu* settings = bar->addMenu(QStringLiteral("&Settings"));
    settings->setObjectName(QStringLiteral("SettingsMenu"));
    QAction* its90 = settings->addAction(QStringLiteral("Temperatures on &ITS-90"));
    its90->setObjectName(QStringLiteral("SettingsIts90"));
    its90->setCheckable(true);
    its90->setToolTip(QStringLiteral("Enter and show temperatures on ITS-90; otherwise on the equation's own scale, IPTS-68"));
    QObject::connect(its90, &QAction::triggered, window, [](bool on) {
        Kit::Settings s = Kit::settings();
        s.its90 = on;
        Kit::setSettings(s);
    });
    QMenu* digits = settings->addMenu(QStringLiteral("Significant &digits"));
    digits->setObjectName(QStringLiteral("SettingsDigitsMenu"));
    auto* digitGroup = new QActionGroup(digits);
    for (int d = 0; d <= Kit::MostSettableDigits; d = d == 0 ? Kit::FewestSettableDigits : d + 1) {
        QAction* a = digits->addAction(d == 0 ? QStringLiteral("&shortest round-trip text") : QString::number(d));
        a->setObjectName(QStringLiteral("SettingsDigits%1").arg(d));
        a->setCheckable(true);
        digitGroup->addAction(a);
        QObject::connect(a, &QAction::triggered, window, [d] {
            Kit::Settings s = Kit::settings();
            s.digits = d;
            Kit::setSettings(s);
        });
    }
    // The units of pressures and densities: each a menu of choices, one checked.
    QMenu* pressure = addUnitMenu(settings, QStringLiteral("&Pressure unit"), "Pressure",
                                  {Procedures::PressureUnit::MPa, Procedures::PressureUnit::Bar, Procedures::PressureUnit::Kbar},
                                  &Kit::Settings::pressure, window);
    QMenu* density = addUnitMenu(settings, QStringLiteral("D&ensity unit"), "Density",
                                 {Procedures::DensityUnit::GramPerCm3, Procedures::DensityUnit::KgPerM3},
                                 &Kit::Settings::density, window);
    // Each bar shows the settings as they are when its menu opens.
    QObject::connect(settings, &QMenu::aboutToShow, window, [its90, digits, pressure, density] {
        its90->setChecked(Kit::settings().its90);
        for (QAction* a : digits->actions())
            a->setChecked(a->objectName() == QStringLiteral("SettingsDigits%1").arg(Kit::settings().digits));
        for (QAction* a : pressure->actions())
            a->setChecked(a->data().toInt() == int(Kit::settings().pressure));
        for (QAction* a : density->actions())
            a->setChecked(a->data().toInt() == int(Kit::settings().density));
    });

    if (helpMenu)
        helpMenu(bar);

    window->setMenuBar(bar);
    return bar;
}

} // namespace MenuBar1
