// Tables out of the isochore and analysis lists: selection, Ctrl+C and the
// Edit menu's Copy as tab-separated text, File "Save table as CSV…" through
// the function its dialog feeds, and a failed save that keeps the old file.
#include "App.h"
#include "Globals.h"
#include "Isochore.h"
#include "MathAnal.h"
#include "Openers.h"
#include "PressuresWindow.h"
#include "TableOut.h"
#include "VolumeWindow.h"
#include "WindowTestSupport.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <sys/resource.h>

#include <csignal>
#include <memory>

using namespace TestKit;

namespace {


QByteArray fileBytes(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TableOutTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    QString startFolder;

    // The isochore of 18 cm3/mol over a range, as a user computes it: from
    // the pressure window.
    Isochore* isochore(const char* minimum, const char* maximum, const char* step)
    {
        Isochore* w = openIsochore(QStringLiteral("18"));
        type(w->controls().field("minimum"), QString::fromLatin1(minimum));
        type(w->controls().field("maximum"), QString::fromLatin1(maximum));
        type(w->controls().field("interval"), QString::fromLatin1(step));
        click(w->controls().button("calculate"));
        return w;
    }

private slots:
    void init()
    {
        startFolder = QDir::currentPath();
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir::setCurrent(folder->path()));
        Globals::ResetSharedState();
        QApplication::clipboard()->clear();
    }
    void cleanup()
    {
        closeAllWindows();
        QDir::setCurrent(startFolder);
        folder.reset();
    }

    void ctrlC_copiesSelectedRows_withHeader_tabs_andFullNumbers()
    {
        Isochore* w = isochore("0", "100", "10");
        QTreeView* view = w->controls().list("ListBox1");
        Kit::TextListModel* table = w->controls().listModel("ListBox1");
        QCOMPARE(table->rowCount(), 11);
        QCOMPARE(view->selectionMode(), QAbstractItemView::ExtendedSelection);

        // A range: click row 2, shift-click row 4.
        view->setFocus();
        view->scrollToTop();
        auto rowPoint = [view, table](int row) { return view->visualRect(table->index(row, 0)).center(); };
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rowPoint(2));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowPoint(4));
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);

        const QString text = QApplication::clipboard()->text();
        const QStringList lines = text.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 5);   // header, three rows, and the end of the last line
        QCOMPARE(lines[0], QStringLiteral("Temperature (\u00B0C)\tPressure (MPa)\tPhase"));
        QCOMPARE(lines[4], QString());
        for (int i = 1; i <= 3; ++i) {
            const QStringList cells = lines[i].split(QLatin1Char('\t'));
            QCOMPARE(cells.size(), 3);
            QCOMPARE(cells[2], QStringLiteral("liquid"));
            // Full round-trip numbers: the very doubles of the table.
            QCOMPARE(Kit::readNumber(cells[0]), table->number(i + 1, 0));
            QCOMPARE(Kit::readNumber(cells[1]), table->number(i + 1, 1));
            QCOMPARE(cells[1], Kit::numberText(Globals::Haar_Pressure(273.15 + 10 * (i + 1), 18)));
        }
        QVERIFY(lines[2].startsWith(QStringLiteral("30\t")));
        QVERIFY(lines[2].length() > 18);   // "30\t" and a pressure of some 16 digits

        // All rows with Ctrl+A, copied through the Edit menu.
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        w->menuBar()->findChild<QAction*>("EditCopy")->trigger();
        QCOMPARE(QApplication::clipboard()->text().count(QLatin1Char('\n')), 12);
        QCOMPARE(QApplication::clipboard()->text(), Kit::tabSeparated(*table, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    }

    // Coming back from a dialog of the window's own (the save's file dialog,
    // a message box) is no new activation: the table stays.  Coming back
    // from another window still empties it.
    void returnFromOwnDialog_keepsTheTable()
    {
        Isochore* w = isochore("0", "100", "10");
        Kit::TextListModel* table = w->controls().listModel("ListBox1");
        QCOMPARE(table->rowCount(), 11);
        QVERIFY(QTest::qWaitForWindowActive(w));
        bool shown = false;
        QTimer::singleShot(50, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->isActiveWindow();
                box->accept();
            }
        });
        QMessageBox::information(w, QStringLiteral("Save table as CSV"), QStringLiteral("saved"));
        QVERIFY(shown);
        activate(w);   // as the window manager gives the focus back
        QVERIFY(w->isActiveWindow());
        QCOMPARE(table->rowCount(), 11);

        // A real activation keeps it too: the list lives until its inputs
        // change.
        activate(Kit::existing<PressuresWindow>());
        activate(w);
        QCOMPARE(table->rowCount(), 11);
        activate(Kit::existing<PressuresWindow>());
        type(Kit::existing<PressuresWindow>()->controls().field("dataEntry"), QStringLiteral("19"));
        activate(w);
        QCOMPARE(table->rowCount(), 0);
    }

    void copy_fromAnalysisList_andNothingSelectedCopiesNothing()
    {
        Open::VolumeWindow();
        auto* volume = Kit::existing<VolumeWindow>();
        activate(volume);
        type(volume->controls().field("dataEntryP"), QStringLiteral("0.1"));
        type(volume->controls().field("dataEntryT"), QStringLiteral("300"));
        click(volume->controls().button("Analysis"));
        auto* a = Kit::existing<MathAnal>();
        activate(a);
        click(a->controls().button("calculate"));
        QTreeView* view = a->controls().list("ListBox1");
        view->setFocus();
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));

        view->selectionModel()->select(a->controls().listModel("ListBox1")->index(0, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("Molar Volume (cm\u00B3/mol)\tZero-function (MPa)\n16.16\t") + Kit::numberText(Globals::Haar_Pressure(300, 16.16) - 0.1)
                     + QStringLiteral("\n"));
    }

    void saveTableAsCsv_writesHeaderAndFullNumbers()
    {
        Isochore* w = isochore("0", "20", "10");
        Kit::TextListModel* table = w->controls().listModel("ListBox1");
        const QString path = QDir::current().filePath(QStringLiteral("isochore-18.csv"));
        QCOMPARE(Kit::defaultTableFileName(w), path);

        QString error;
        QVERIFY(Kit::saveTableAsCsv(*table, path, &error));
        // The batch tool's column names, and the molar volume of the isochore.
        QByteArray expected = "T_C,P_MPa,phase,V_cm3_mol\r\n";
        for (int r = 0; r < 3; ++r)
            expected += QByteArray::number(10 * r) + ',' + Kit::numberText(table->number(r, 1)).toLatin1() + ",liquid,18\r\n";
        QCOMPARE(fileBytes(path), expected);

        // The File menu offers it while the window has rows.
        QMenu* file = w->menuBar()->findChild<QMenu*>("FileMenu");
        emit file->aboutToShow();
        QVERIFY(w->menuBar()->findChild<QAction*>("FileSaveTable")->isEnabled());
        type(w->controls().field("maximum"), QStringLiteral("30"));   // empties the list
        emit file->aboutToShow();
        QVERIFY(!w->menuBar()->findChild<QAction*>("FileSaveTable")->isEnabled());
    }

    void csvFields_withCommaOrQuote_areQuoted()
    {
        Kit::TextListModel table(2);
        table.setHeading(0, QStringLiteral("a, b"));
        table.setHeading(1, QStringLiteral("say \"x\""));
        table.addNumberRows({1.5, -2.5e-300});
        QCOMPARE(Kit::commaSeparated(table), QByteArray("\"a, b\",\"say \"\"x\"\"\"\r\n1.5,-2.5e-300\r\n"));
    }

    // A save that cannot be completed (files limited to 1000 bytes, as on a
    // full disk; root ignores permissions) keeps the old file and leaves no
    // temporary file behind.
    void failedSave_leavesExistingFileIntact()
    {
        Isochore* w = isochore("0", "1000", "0.1");
        Kit::TextListModel* table = w->controls().listModel("ListBox1");
        QCOMPARE(table->rowCount(), 10001);
        const QString path = QStringLiteral("table.csv");
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old table\n");
        }
        struct rlimit saved {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        small.rlim_cur = 1000;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        QString error;
        const bool written = Kit::saveTableAsCsv(*table, path, &error);
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);

        QVERIFY(!written);
        QVERIFY(!error.isEmpty());
        QCOMPARE(fileBytes(path), QByteArray("old table\n"));
        QCOMPARE(QDir::current().entryList(QDir::Files | QDir::Hidden), QStringList{path});

        // A folder that does not exist: nothing written, nothing created.
        QVERIFY(!Kit::saveTableAsCsv(*table, QStringLiteral("no-such-folder/table.csv")));
        QCOMPARE(QDir::current().entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{path});
    }
};

int main(int argc, char** argv)
{
    App app(argc, argv);
    TableOutTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "table_out_test.moc"
