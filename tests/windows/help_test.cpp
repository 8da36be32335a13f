// The Help menu of the windows' menu bar, its two windows, and the accuracy
// table they show.
#include "App.h"
#include "Help.h"
#include "PressuresWindow.h"
#include "Selection.h"
#include "Start.h"
#include "WindowTestSupport.h"

#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>

using namespace TestKit;

namespace {

// Returns null when the window has no child named "MenuBar1"; the tests check for that.
QMenuBar* menuBarOf(QWidget* window) { return window->findChild<QMenuBar*>("MenuBar1"); }

// Collects the tables that are direct child frames of the "text" browser's root frame, in document
// order. A table nested inside another frame is not counted, and a window without that browser
// yields an empty list.
QVector<QTextTable*> tablesOf(QWidget* window)
{
    QVector<QTextTable*> tables;
    auto* browser = window->findChild<QTextBrowser*>("text");
    if (!browser)
        return tables;
    for (QTextFrame* frame : browser->document()->rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            tables << table;
    return tables;
}

// Selects from the cell's first to its last cursor position, so `selectedText` holds just that
// cell's content.
QString cellText(QTextTable* table, int row, int column)
{
    QTextTableCell cell = table->cellAt(row, column);
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

} // namespace

class HelpTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { closeAllWindows(); }

    // Every menu and item can be reached from the keyboard: a mnemonic, and a
    // shortcut where the item has one.
    void everyWindow_hasTheHelpMenu_withKeyboardPaths()
    {
        const QVector<Kit::Window*> windows = {Kit::open<Start>(), Kit::open<Selection>(), Kit::open<PressuresWindow>()};
        for (Kit::Window* w : windows) {
            QMenuBar* bar = menuBarOf(w);
            QVERIFY(bar);
            QMenu* help = bar->findChild<QMenu*>("HelpMenu");
            QVERIFY2(help, qPrintable(w->objectName()));
            QStringList items;
            for (QAction* a : help->actions())
                items << a->text();
            QCOMPARE(items, (QStringList{"&About Varnel DIZ", "&Validity and accuracy"}));
            // Every top-level menu, and every item in it that is not a separator, must carry an
            // '&' mnemonic. `menu()` is used without a null check, so every bar action is expected
            // to own a menu.
            for (QAction* menu : bar->actions()) {
                QVERIFY2(menu->text().contains(QLatin1Char('&')), qPrintable(menu->text()));
                for (QAction* item : menu->menu()->actions())
                    QVERIFY2(item->isSeparator() || item->text().contains(QLatin1Char('&')), qPrintable(item->text()));
            }
            // The validity item's shortcut must be the platform's standard help-contents key.
            QCOMPARE(bar->findChild<QAction*>("HelpValidity")->shortcut(), QKeySequence(QKeySequence::HelpContents));
        }
    }

    // The shortcut stands apart from the item's text ("Validity and accuracy
    // F1", not "Validity and accuracyF1").
    void helpMenu_keepsRoomBeforeTheShortcut()
    {
        QMenu* help = menuBarOf(Kit::open<Start>())->findChild<QMenu*>("HelpMenu");
        QAction* validity = help->findChild<QAction*>("HelpValidity");
        QVERIFY(validity);
        // The menu has to be popped up and exposed before `grab` can capture the drawn item.
        help->popup(QPoint(0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(help));
        // The widest run of blank columns between the first and the last
        // drawn column of the item is the room before the shortcut.
        const QImage item = help->grab(help->actionGeometry(validity)).toImage();
        // A column counts as ink when any pixel in it is darker than grey 128, and `run` counts
        // blank columns since the last inked one. `widest` is updated only when ink follows ink,
        // so blanks before the first and after the last drawn column never count. For example, ink
        // at 0–4, blanks at 5–14 and ink at 15 give `widest` = 10.
        int first = -1, last = -1, widest = 0, run = 0;
        for (int x = 0; x < item.width(); ++x) {
            bool ink = false;
            for (int y = 0; y < item.height() && !ink; ++y)
                ink = qGray(item.pixel(x, y)) < 128;
            if (ink) {
                if (first >= 0)
                    widest = std::max(widest, run);
                first = first < 0 ? x : first;
                last = x;
                run = 0;
            } else {
                ++run;
            }
        }
        QVERIFY(last > first);
        // The gap must be at least as wide as one 'M' in the menu's font.
        const int room = QFontMetrics(help->font()).horizontalAdvance(QLatin1Char('M'));
        QVERIFY2(widest >= room, qPrintable(QStringLiteral("%1 px before the shortcut, %2 wanted").arg(widest).arg(room)));
        // The popup is hidden so it does not stay open into the next test.
        help->hide();
    }

    void about_namesVersionEquationCorrelationsAndLicence()
    {
        Start* start = Kit::open<Start>();
        menuBarOf(start)->findChild<QAction*>("HelpAbout")->trigger();
        // `trigger` should have opened the About window; `Kit::existing` finds it.
        AboutWindow* about = Kit::existing<AboutWindow>();
        QVERIFY(about && about->isVisible());
        QCOMPARE(about->windowTitle(), QStringLiteral("About Varnel DIZ"));
        const QString text = about->plainText();
        for (const char* expected : {"version 1.0.0", "L. Haar, J.S. Gallagher, G.S. Kell (1984) NBS/NRC Steam Tables",
                                     "Nagashima (1977)", "Uematsu, E.U. Franck (1980)", "Vargaftik", "Wagner",
                                     "MIT licence"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    }

    // The window shows the ranges and every row of both data files.
    void validity_showsRangesAndTheWholeAccuracyTable()
    {
        const Help::Table states = Help::readTable(Help::StatesFile);
        const Help::Table saturation = Help::readTable(Help::SaturationFile);
        // These are lower bounds, so rows added to the data files do not break the test.
        QVERIFY(states.rows.size() >= 40);
        QVERIFY(saturation.rows.size() >= 10);
        for (const char* column : {"T_K", "P_MPa", "rho_iapws95", "rho_dev_pct", "cp_dev_pct", "w_dev_pct"})
            QVERIFY2(states.columns.contains(QString::fromLatin1(column)), column);
        QVERIFY(saturation.columns.contains(QStringLiteral("P_equation_dev_pct")));
        // Every row must have exactly one cell per column, or cell lookups by column name would
        // misalign.
        for (const QStringList& row : states.rows)
            QCOMPARE(row.size(), states.columns.size());

        PressuresWindow* w = Kit::open<PressuresWindow>();
        menuBarOf(w)->findChild<QAction*>("HelpValidity")->trigger();
        ValidityWindow* validity = Kit::existing<ValidityWindow>();
        QVERIFY(validity && validity->isVisible());
        QVERIFY(validity->plainText().contains(
            QStringLiteral("0 - 1000 \u00B0C (extended 260 - 2500 K), maximum 1500 MPa (extended to 3000 MPa)")));
        QVERIFY(validity->plainText().contains(QStringLiteral("Largest deviations up to 100 MPa: density ")));

        const QVector<QTextTable*> tables = tablesOf(validity);
        QCOMPARE(tables.size(), 2);
        // Each table has one header row above the data rows.
        QCOMPARE(tables[0]->rows(), int(states.rows.size()) + 1);
        QCOMPARE(tables[1]->rows(), int(saturation.rows.size()) + 1);
        QCOMPARE(cellText(tables[0], 1, 0), states.cell(0, QStringLiteral("T_K")));
        QCOMPARE(cellText(tables[0], 1, 4), states.cell(0, QStringLiteral("rho_iapws95")));
        const QString last = cellText(tables[0], tables[0]->rows() - 1, 9);
        const QString lastDeviation = states.cell(int(states.rows.size()) - 1, QStringLiteral("w_dev_pct"));
        // The first character of the shown cell and any leading minus of the file value are both
        // dropped, so only the magnitude is compared and the sign shown is not checked.
        QCOMPARE(last.mid(1), lastDeviation.startsWith(QLatin1Char('-')) ? lastDeviation.mid(1) : lastDeviation);

        // Asked for again, the same window comes to the front.
        menuBarOf(w)->findChild<QAction*>("HelpValidity")->trigger();
        // Triggering the item again reuses the open window instead of creating a second one.
        QCOMPARE(Kit::existing<ValidityWindow>(), validity);
    }

    void readTable_ofAMissingFile_isEmpty()
    {
        // A file that does not exist yields a table with no columns and no rows, and `cell`
        // returns an empty string instead of failing.
        const Help::Table t = Help::readTable(QStringLiteral(":/help/no-such-file.csv"));
        QVERIFY(t.columns.isEmpty());
        QVERIFY(t.rows.isEmpty());
        QVERIFY(t.cell(0, QStringLiteral("T_K")).isEmpty());
    }
};

// The application object installs the Help menu, as when the program starts.
int main(int argc, char** argv)
{
    App app(argc, argv);
    HelpTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "help_test.moc"
