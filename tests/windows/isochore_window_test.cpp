// The isochore window: the table of pressures along the molar volume of the
// shared state, its bound, the range checks, and the export file byte for
// byte in a temporary working directory.
#include "App.h"
#include "AtomicFile.h"
#include "CoexistenceRunner.h"
#include "Globals.h"
#include "Isochore.h"
#include "Openers.h"
#include "PressuresWindow.h"
#include "WindowTestSupport.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeView>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <cmath>
#include <memory>

using namespace TestKit;

namespace {

const QString PutNumber = QStringLiteral("put number");

QByteArray header(const char* volume, const char* density)
{
    return QByteArray("H2O\nreference: Haar et al. (1984)\n\n") + volume + " cm3/mol\n" + density
        + " g/cm3\n\nTemperature, Pressure\n(Celsius), (MPa)\n";
}

QByteArray fileBytes(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The export message names the file by its full path.
QString fullPath(const QString& name)
{
    return QDir::toNativeSeparators(QDir::current().absoluteFilePath(name));
}

// Data lines of an export file (after the eight header lines).
QList<QByteArray> dataLines(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();   // after the last line's "\n"
    return lines.mid(8);
}

// A 64 KiB tmpfs mounted in a folder "disk" of the working directory,
// which becomes the working directory while it lives.  Mounting needs root;
// where it fails, mounted() is false and nothing changed.
class TinyDisk {
public:
    TinyDisk()
    {
        if (geteuid() != 0 || !QDir::current().mkdir(QStringLiteral("disk")))
            return;
        path_ = QDir::current().absoluteFilePath(QStringLiteral("disk")).toLocal8Bit();
        if (::mount("tmpfs", path_.constData(), "tmpfs", 0, "size=64k") != 0)
            return;
        mounted_ = QDir::setCurrent(QString::fromLocal8Bit(path_));
    }
    ~TinyDisk()
    {
        if (filler_ >= 0)
            ::close(filler_);
        if (!path_.isEmpty()) {
            QDir::setCurrent(QString::fromLocal8Bit(path_) + QStringLiteral("/.."));
            ::umount2(path_.constData(), MNT_DETACH);
        }
    }
    bool mounted() const { return mounted_; }

    // Fills the disk with a file "filler", then gives back that many pages.
    bool fillLeaving(int pages)
    {
        filler_ = ::open("filler", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (filler_ < 0)
            return false;
        const QByteArray page(4096, '#');
        off_t size = 0;
        for (int i = 0; i < 64; ++i) {
            const ssize_t n = ::write(filler_, page.constData(), page.size());
            if (n <= 0)
                break;
            size += n;
        }
        return size >= pages * 4096 && ::ftruncate(filler_, size - off_t(pages) * 4096) == 0;
    }

    bool makeReadOnly()
    {
        return ::mount(nullptr, path_.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QByteArray path_;
    bool mounted_ = false;
    int filler_ = -1;
};

} // namespace

class IsochoreWindowTest : public QObject {
    Q_OBJECT

    Isochore* w = nullptr;
    PressuresWindow* pressure = nullptr;
    std::unique_ptr<QTemporaryDir> folder;
    QString startFolder;

    QLineEdit* field(const char* name) { return w->controls().field(name); }
    QLabel* label(const char* name) { return w->controls().label(name); }
    Kit::TextListModel* list() { return w->controls().listModel("ListBox1"); }

    // Opens the isochore as a user does: types the molar volume into the
    // pressure window and presses its "Isochore calculation".
    void open(double molarVolume) { open(Kit::numberText(molarVolume)); }
    void open(const QString& molarVolume)
    {
        Open::PressuresWindow();
        pressure = Kit::existing<PressuresWindow>();
        activate(pressure);
        type(pressure->controls().field("dataEntry"), molarVolume);
        click(pressure->controls().button("PushButton1"));
        w = Kit::existing<Isochore>();
        activate(w);
    }
    void setRange(const QString& minimum, const QString& maximum, const QString& step)
    {
        type(field("minimum"), minimum);
        type(field("maximum"), maximum);
        type(field("interval"), step);
    }
    QStringList filesHere() const { return QDir::current().entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden); }

private slots:
    void init()
    {
        startFolder = QDir::currentPath();
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        QVERIFY(QDir::setCurrent(folder->path()));
        Globals::ResetSharedState();
    }
    void cleanup()
    {
        closeAllWindows();
        QDir::setCurrent(startFolder);
        folder.reset();
    }

    void layout_matchesTable()
    {
        {
            // Before its first activation the window shows its design texts.
            Isochore fresh;
            const QString mismatch = layoutMismatch(&fresh, Isochore::controlTable());
            QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
            QCOMPARE(tabOrder(&fresh), (QStringList{"ListBox1", "calculate", "minimum", "maximum", "interval", "Export"}));
        }
        open(18);
        QCOMPARE(w->windowTitle(), QStringLiteral("Isochore H2O"));
        QCOMPARE(contentSize(w), QSize(435, 470));
        QCOMPARE(QSize(Isochore::design.width, Isochore::design.height), QSize(435, 470));
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QTreeView* view = w->controls().list("ListBox1");
        QCOMPARE(list()->columnCount(), 3);   // temperature, pressure, phase
        QVERIFY(!view->isHeaderHidden());
        QCOMPARE(view->selectionMode(), QAbstractItemView::ExtendedSelection);   // rows are selected to be copied
        QCOMPARE(view->font().pointSize(), 12);
    }

    void activation_showsIsochore_andEmptiesListAndFileLabels()
    {
        open(18);
        QCOMPARE(Kit::fullText(label("ResultV")), QStringLiteral("18"));
        QCOMPARE(Kit::fullText(label("ResultV1")), QStringLiteral("1.000848888888889"));
        QCOMPARE(Kit::fullText(label("StaticText3")), QStringLiteral("cm\u00B3/mol"));
        QCOMPARE(Kit::fullText(label("StaticText9")), QStringLiteral("g/cm\u00B3"));
        QCOMPARE(list()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Temperature (\u00B0C)"));
        QCOMPARE(list()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Pressure (MPa)"));

        setRange("0", "100", "10");
        click(w->controls().button("Export"));
        click(w->controls().button("calculate"));
        click(w->controls().button("Export"));
        QCOMPARE(list()->rowCount(), 11);
        QVERIFY(!Kit::fullText(label("filename0")).isEmpty());

        // A molar volume stored by any other window changes nothing here;
        // coming back keeps the list and the file labels: they live until
        // their inputs change.
        auto* other = new Kit::Window({"Other", "Other", 100, 100}, {});
        activate(other);
        Globals::MolarVol = 0;
        activate(w);
        QCOMPARE(list()->rowCount(), 11);
        QVERIFY(!Kit::fullText(label("filename0")).isEmpty());
        QCOMPARE(Kit::fullText(label("ResultV")), QStringLiteral("18"));
        QCOMPARE(label("warning")->text(), QString());

        // A new molar volume in the pressure window shows the new isochore.
        activate(pressure);
        type(pressure->controls().field("dataEntry"), QStringLiteral("30"));
        activate(w);
        QCOMPARE(Kit::fullText(label("ResultV")), QStringLiteral("30"));
        QCOMPARE(Kit::fullText(label("ResultV1")), Kit::numberText(18.01528 / 30));
        click(w->controls().button("calculate"));
        QCOMPARE(list()->rowCount(), 11);
        // At 100 degrees Celsius 30 cm3/mol lies inside the liquid-vapour
        // region: the coexistence pressure.
        QCOMPARE(list()->cell(10, 1), Kit::numberText(Globals::LiquidVapourAt(100 + 273.15).P));
        QCOMPARE(list()->cell(10, 2), QStringLiteral("liquid + vapour"));

        // With the pressure window closed the isochore keeps its volume.
        pressure->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        activate(other);
        activate(w);
        QCOMPARE(Kit::fullText(label("ResultV")), QStringLiteral("30"));
    }

    // Without a positive molar volume in the pressure window there is no
    // isochore: no density, no rows, no file, and the warning says why.
    void noMolarVolume_warns_noRowsNoFile_data()
    {
        QTest::addColumn<QString>("volume");
        QTest::newRow("empty") << "";
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-2.5";
        QTest::newRow("a word") << "water";
    }
    void noMolarVolume_warns_noRowsNoFile()
    {
        QFETCH(QString, volume);
        open(volume);
        QCOMPARE(label("warning")->text(), QStringLiteral("warning: put a number for molar volume"));
        QCOMPARE(label("ResultV")->text(), QString());
        QCOMPARE(label("ResultV1")->text(), QString());
        setRange("0", "100", "10");
        click(w->controls().button("calculate"));
        QCOMPARE(list()->rowCount(), 0);
        click(w->controls().button("Export"));
        QCOMPARE(filesHere(), QStringList());
        QCOMPARE(label("filename1")->text(), QString());

        // Once the pressure window has one, the window works with it.
        activate(pressure);
        type(pressure->controls().field("dataEntry"), QStringLiteral("18"));
        activate(w);
        QCOMPARE(label("warning")->text(), QString());
        click(w->controls().button("calculate"));
        QCOMPARE(list()->rowCount(), 11);
    }

    void calculate_fillsRows_data()
    {
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("0-100 by 10") << "0" << "100" << "10" << 11 << "0" << "100";
        QTest::newRow("0-95 by 10") << "0" << "95" << "10" << 10 << "0" << "90";
        QTest::newRow("20-30 by 0.1, on the grid") << "20" << "30" << "0.1" << 101 << "20" << "30";
        QTest::newRow("0-1000 by 0.1") << "0" << "1000" << "0.1" << 10001 << "0" << "1000";
        QTest::newRow("a step beyond the range") << "25" << "30" << "1e17" << 1 << "25" << "25";
    }
    void calculate_fillsRows()
    {
        QFETCH(QString, minimum);
        QFETCH(QString, maximum);
        QFETCH(QString, step);
        QFETCH(int, rows);
        QFETCH(QString, first);
        QFETCH(QString, last);
        open(18);
        setRange(minimum, maximum, step);
        pressReturn(w);
        QCOMPARE(list()->rowCount(), rows);
        QCOMPARE(list()->cell(0, 0), first);
        QCOMPARE(list()->cell(rows - 1, 0), last);
        if (minimum == QStringLiteral("0") && step == QStringLiteral("10")) {
            for (int r = 0; r < rows; ++r) {
                QCOMPARE(list()->cell(r, 0), QString::number(10 * r));
                QCOMPARE(list()->cell(r, 1), Kit::numberText(Globals::Haar_Pressure(273.15 + 10 * r, 18)));
            }
        }
        for (const char* name : {"minimum", "maximum", "interval"})
            QVERIFY(field(name)->text() != PutNumber);
    }

    void calculate_pressuresAtKnownStates_data()
    {
        QTest::addColumn<double>("volume");
        QTest::addColumn<QString>("celsius");
        QTest::addColumn<double>("pressure");
        QTest::newRow("300 K, 18") << 18.0 << "26.85" << 9.746090;
        QTest::newRow("500 K, 30: liquid + vapour") << 30.0 << "226.85" << 2.637293;
        QTest::newRow("700 K, 1000") << 1000.0 << "426.85" << 5.443418;
    }
    void calculate_pressuresAtKnownStates()
    {
        QFETCH(double, volume);
        QFETCH(QString, celsius);
        QFETCH(double, pressure);
        open(volume);
        setRange(celsius, QStringLiteral("1000"), QStringLiteral("500"));
        click(w->controls().button("calculate"));
        QCOMPARE(list()->rowCount(), 2);
        const double shown = Kit::readNumber(list()->cell(0, 1));
        QVERIFY2(std::abs(shown - pressure) < 1e-5 * std::abs(pressure), qPrintable(list()->cell(0, 1)));
    }

    // Below the homogenization temperature the isochore lies on the
    // liquid-vapour curve: no negative pressures, no 1154 MPa at 0 degrees
    // Celsius; the window shows where it leaves the curve.
    // Made taller, the window lays its list out to fill it, the export box
    // below it.
    void taller_listFillsTheWindow()
    {
        open(18);
        QTreeView* view = w->controls().list("ListBox1");
        QWidget* box = w->controls().widget(QStringLiteral("Rectangle1"));
        const int listHeight = view->height(), boxTop = box->y();
        w->resize(w->width(), w->height() + 300);
        QCoreApplication::processEvents();
        QTRY_COMPARE(view->height(), listHeight + 300);
        QCOMPARE(box->y(), boxTop + 300);
    }

    void belowTheHomogenizationTemperature_onTheCurve()
    {
        open(25.186);
        QVERIFY2(label("Homogenization")->text().startsWith(QStringLiteral("Th = 298.59")), qPrintable(label("Homogenization")->text()));
        setRange("0", "600", "25");
        click(w->controls().button("calculate"));
        QCOMPARE(list()->rowCount(), 25);
        for (int r = 0; r < 25; ++r) {
            QVERIFY2(list()->number(r, 1) > 0, qPrintable(list()->cell(r, 1)));
            const QString phase = list()->cell(r, 2);
            if (r >= 1 && r <= 11)
                QCOMPARE(phase, QStringLiteral("liquid + vapour"));
        }
        QCOMPARE(list()->cell(0, 2), QStringLiteral("metastable liquid + vapour (ice Ih stable)"));
        QCOMPARE(list()->cell(12, 2), QStringLiteral("liquid"));
        QCOMPARE(list()->cell(24, 2), QStringLiteral("supercritical"));
        open(18);
        QCOMPARE(label("Homogenization")->text(), QStringLiteral("one phase:\nno Th"));
    }

    void invalidRange_marksFields_noRowsNoFile_data()
    {
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("marked");   // fields showing "put number": min, max, step
        QTest::newRow("negative minimum") << "-1" << "100" << "10" << "100";
        QTest::newRow("minimum equals maximum") << "50" << "50" << "10" << "010";
        QTest::newRow("zero step") << "0" << "100" << "0" << "001";
        QTest::newRow("negative step") << "0" << "100" << "-1" << "001";
        QTest::newRow("all three") << "-5" << "-10" << "-1" << "111";
        QTest::newRow("empty fields") << "" << "" << "" << "011";
        QTest::newRow("words") << "cold" << "hot" << "tiny" << "011";
        QTest::newRow("beyond the row bound") << "0" << "1000" << "0.0009" << "001";
    }
    void invalidRange_marksFields_noRowsNoFile()
    {
        QFETCH(QString, minimum);
        QFETCH(QString, maximum);
        QFETCH(QString, step);
        QFETCH(QString, marked);
        const char* names[] = {"minimum", "maximum", "interval"};
        for (int button = 0; button < 2; ++button) {
            open(18);
            setRange("0", "100", "10");
            click(w->controls().button("calculate"));
            QCOMPARE(list()->rowCount(), 11);
            setRange(minimum, maximum, step);
            click(w->controls().button(button == 0 ? "calculate" : "Export"));
            QCOMPARE(list()->rowCount(), 0);
            for (int i = 0; i < 3; ++i)
                QCOMPARE(field(names[i])->text() == PutNumber, marked[i] == QLatin1Char('1'));
            QVERIFY2(filesHere().isEmpty(), qPrintable(filesHere().join(' ')));
            QVERIFY(Kit::fullText(label("filename0")).isEmpty());
        }
    }

    void rangeEdit_emptiesList()
    {
        open(18);
        for (const char* name : {"minimum", "maximum", "interval"}) {
            setRange("0", "100", "10");
            click(w->controls().button("calculate"));
            QCOMPARE(list()->rowCount(), 11);
            QTest::keyClicks(field(name), "5");
            QVERIFY2(list()->rowCount() == 0, name);
        }
    }

    void export_writesFileByteForByte_andReplacesIt()
    {
        open(18);
        setRange("0", "100", "10");
        click(w->controls().button("Export"));
        QByteArray expected = header("18", "1.000848888888889");
        for (int t = 0; t <= 100; t += 10)
            expected += QByteArray::number(t) + ", " + Kit::numberText(Globals::Haar_Pressure(t + 273.15, 18)).toLatin1() + "\n";
        QCOMPARE(fileBytes("18.txt"), expected);
        QCOMPARE(Kit::fullText(label("filename0")), QStringLiteral("data is available in:"));
        QCOMPARE(Kit::fullText(label("filename1")), fullPath("18.txt"));
        QCOMPARE(Kit::textColour(label("filename0")), QStringLiteral("#000000"));
        QVERIFY(QFile::permissions("18.txt") & QFile::ReadOther);

        // A second export for the same molar volume replaces the file, and
        // leaves nothing else behind.
        setRange("0", "10", "10");
        click(w->controls().button("Export"));
        QCOMPARE(dataLines(fileBytes("18.txt")).size(), 2);
        QCOMPARE(filesHere(), QStringList{"18.txt"});
    }

    void export_holdsTheListsRows_data()
    {
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QByteArray>("last");
        QTest::newRow("20-30 by 0.1") << "20" << "30" << "0.1" << 101 << QByteArray("30, ");
        QTest::newRow("0-1000 by 0.1") << "0" << "1000" << "0.1" << 10001 << QByteArray("1000, ");
    }
    void export_holdsTheListsRows()
    {
        QFETCH(QString, minimum);
        QFETCH(QString, maximum);
        QFETCH(QString, step);
        QFETCH(int, lines);
        QFETCH(QByteArray, last);
        open(25);
        setRange(minimum, maximum, step);
        click(w->controls().button("Export"));
        const QByteArray bytes = fileBytes("25.txt");
        QVERIFY(bytes.startsWith(header("25", "0.7206112")));
        QVERIFY(bytes.endsWith('\n'));
        QVERIFY(!bytes.contains('\r'));
        const QList<QByteArray> data = dataLines(bytes);
        QCOMPARE(data.size(), lines);
        QVERIFY2(data.last().startsWith(last), data.last().constData());
        const double t = data.last().split(',').first().toDouble();
        QCOMPARE(data.last(), Kit::numberText(t).toLatin1() + ", " + Kit::numberText(Procedures::PressureAt(t + 273.15, 25).P).toLatin1());
        // The list of the same range holds the same rows.
        click(w->controls().button("calculate"));
        QTRY_VERIFY_WITH_TIMEOUT(!w->busy(), 20000);
        QCOMPARE(list()->rowCount(), lines);
        QCOMPARE(list()->cell(lines - 1, 0) + ", " + list()->cell(lines - 1, 1), QString::fromLatin1(data.last()));
    }

    void export_namesFileAfterMolarVolume_inWorkingDirectory_data()
    {
        QTest::addColumn<double>("volume");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("head");
        QTest::newRow("tiny") << 1e-300 << "1e-300.txt" << header("1e-300", "1.801528e+301");
        QTest::newRow("fraction") << 0.125 << "0.125.txt" << header("0.125", "144.12224");
    }
    void export_namesFileAfterMolarVolume_inWorkingDirectory()
    {
        QFETCH(double, volume);
        QFETCH(QString, name);
        QFETCH(QByteArray, head);
        open(volume);
        setRange("0", "10", "10");
        click(w->controls().button("Export"));
        QCOMPARE(Kit::fullText(label("filename1")), fullPath(name));
        QCOMPARE(filesHere(), QStringList{name});
        QVERIFY(fileBytes(name).startsWith(head));
        QCOMPARE(dataLines(fileBytes(name)).size(), 2);
    }

    void export_thatCannotBeCreated_isReportedAsFailed()
    {
        open(18);
        QVERIFY(QDir::current().mkdir("18.txt"));
        setRange("0", "100", "10");
        click(w->controls().button("Export"));
        QVERIFY2(Kit::fullText(label("filename0")).startsWith(QStringLiteral("export failed: ")) && Kit::fullText(label("filename0")).size() > 15, qPrintable(Kit::fullText(label("filename0"))));
        QCOMPARE(Kit::textColour(label("filename0")), QStringLiteral("#ff0000"));
        QCOMPARE(Kit::fullText(label("filename1")), fullPath("18.txt"));
        QCOMPARE(filesHere(), QStringList{"18.txt"});
        QVERIFY(QFileInfo("18.txt").isDir());
    }

    // A file-size limit cuts the export short, as a full disk does, for any
    // user (root ignores permissions): in the middle of a large table, or
    // before a small one that is written in one piece at the end.
    void export_failingMidway_keepsThePreviousFile_data()
    {
        QTest::addColumn<int>("limit");   // bytes a file may grow to
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("lines");   // data lines once it can be written
        QTest::newRow("large table, cut at 20 kB") << 20000 << "1000" << "0.1" << 10001;
        QTest::newRow("small table, cut at 100 bytes") << 100 << "50" << "10" << 6;
    }
    void export_failingMidway_keepsThePreviousFile()
    {
        QFETCH(int, limit);
        QFETCH(QString, maximum);
        QFETCH(QString, step);
        QFETCH(int, lines);
        open(18);
        setRange("0", "100", "10");
        click(w->controls().button("Export"));
        const QByteArray good = fileBytes("18.txt");
        QVERIFY(!good.isEmpty());

        struct rlimit saved {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        small.rlim_cur = rlim_t(limit);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        setRange("0", maximum, step);
        click(w->controls().button("Export"));
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);

        QVERIFY2(Kit::fullText(label("filename0")).startsWith(QStringLiteral("export failed: ")) && Kit::fullText(label("filename0")).size() > 15, qPrintable(Kit::fullText(label("filename0"))));
        QCOMPARE(Kit::textColour(label("filename0")), QStringLiteral("#ff0000"));
        QCOMPARE(Kit::fullText(label("filename1")), fullPath("18.txt"));
        QCOMPARE(fileBytes("18.txt"), good);
        QCOMPARE(filesHere(), QStringList{"18.txt"});

        // Once it can be written, the export succeeds and says so in black.
        click(w->controls().button("Export"));
        QCOMPARE(Kit::fullText(label("filename0")), QStringLiteral("data is available in:"));
        QCOMPARE(Kit::textColour(label("filename0")), QStringLiteral("#000000"));
        QCOMPARE(dataLines(fileBytes("18.txt")).size(), lines);
    }

    // On a real tiny filesystem (a 64 KiB tmpfs, mounted where the test runs
    // as root): a full disk, a disk with one page free, a read-only disk.  A
    // good file of the same name survives byte for byte, and no temporary
    // file is left behind.
    void export_onAFullOrReadOnlyDisk_keepsThePreviousFile_data()
    {
        QTest::addColumn<int>("freePages");   // 4 KiB pages left free; -1: read-only
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<QString>("step");
        QTest::newRow("full disk, 0-50 by 10") << 0 << "50" << "10";
        QTest::newRow("4 KiB free, 0-300 by 1") << 1 << "300" << "1";
        QTest::newRow("read-only disk, 0-50 by 10") << -1 << "50" << "10";
    }
    void export_onAFullOrReadOnlyDisk_keepsThePreviousFile()
    {
        QFETCH(int, freePages);
        QFETCH(QString, maximum);
        QFETCH(QString, step);
        TinyDisk disk;
        if (!disk.mounted())
            QSKIP("needs root and tmpfs to mount a tiny filesystem");
        open(18);
        setRange("0", "100", "10");
        click(w->controls().button("Export"));
        QCOMPARE(label("filename0")->text(), QStringLiteral("data is available in:"));
        const QByteArray good = fileBytes("18.txt");
        QCOMPARE(good.size(), 357);

        if (freePages >= 0)
            QVERIFY(disk.fillLeaving(freePages));
        else
            QVERIFY(disk.makeReadOnly());
        const QStringList before = filesHere();
        setRange("0", maximum, step);
        click(w->controls().button("Export"));
        QVERIFY2(label("filename0")->text().startsWith(QStringLiteral("export failed: ")), qPrintable(label("filename0")->text()));
        QCOMPARE(Kit::textColour(label("filename0")), QStringLiteral("#ff0000"));
        QCOMPARE(Kit::fullText(label("filename1")), fullPath("18.txt"));
        QCOMPARE(fileBytes("18.txt"), good);
        QCOMPARE(filesHere(), before);

        // The file-writing layer the exports share says the same.
        QString error;
        QVERIFY(!Kit::writeFileAtomically(QStringLiteral("18.txt"), QByteArray(8192, 'x'), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(fileBytes("18.txt"), good);
        QCOMPARE(filesHere(), before);
    }

    // The file-writing layer the exports share writes into a device instead
    // of replacing it (so a full one fails), writes through a symbolic link,
    // and gives a replaced file its mode and owner back.  Devices are mknod
    // copies in the test's folder, never the system's own.
    void atomicFile_writesIntoDevices_keepsModeAndOwner()
    {
        if (::geteuid() != 0)
            QSKIP("mknod and chown need root");
        auto isDevice = [](const char* name) {
            struct stat st;
            return ::lstat(name, &st) == 0 && S_ISCHR(st.st_mode);
        };
        QCOMPARE(::mknod("null", S_IFCHR | 0666, makedev(1, 3)), 0);
        QCOMPARE(::mknod("full", S_IFCHR | 0666, makedev(1, 7)), 0);
        QVERIFY(Kit::writeFileAtomically(QStringLiteral("null"), QByteArray(8192, 'x')));
        QVERIFY(isDevice("null"));
        QString error;
        QVERIFY(!Kit::writeFileAtomically(QStringLiteral("full"), QByteArray(8192, 'x'), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(isDevice("full"));

        QVERIFY(Kit::writeFileAtomically(QStringLiteral("private.txt"), "old\n"));
        QCOMPARE(::chmod("private.txt", 0600), 0);
        QCOMPARE(::chown("private.txt", 1234, 5678), 0);
        QVERIFY(QFile::link(QStringLiteral("private.txt"), QStringLiteral("link.txt")));
        QVERIFY(Kit::writeFileAtomically(QStringLiteral("link.txt"), "new\n"));
        QVERIFY(QFileInfo(QStringLiteral("link.txt")).isSymLink());
        QCOMPARE(fileBytes("private.txt"), QByteArray("new\n"));
        struct stat st;
        QCOMPARE(::stat("private.txt", &st), 0);
        QCOMPARE(int(st.st_mode & 07777), 0600);
        QCOMPARE(int(st.st_uid), 1234);
        QCOMPARE(int(st.st_gid), 5678);
        // Nothing else left behind (System: QDir lists devices only so).
        QCOMPARE(QDir::current().entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"full", "link.txt", "null", "private.txt"}));
    }

    // A long table being computed is dropped by a new calculation, a range
    // edit or closing the window; only the latest wanted table is shown.
    void longTable_stoppedByNewCalculateEditOrClose()
    {
        open(18);
        setRange("0", "1000", "0.001");
        click(w->controls().button("calculate"));
        QVERIFY(w->busy());
        setRange("0", "100", "10");   // an edit empties the list and stops it
        QVERIFY(!w->busy());
        click(w->controls().button("calculate"));
        QCOMPARE(list()->rowCount(), 11);

        setRange("0", "1000", "0.001");
        click(w->controls().button("calculate"));
        setRange("0", "1000", "0.002");
        click(w->controls().button("calculate"));   // the first run is dropped
        QTRY_VERIFY_WITH_TIMEOUT(!w->busy(), 20000);
        QCOMPARE(list()->rowCount(), 500001);
        QTRY_COMPARE_WITH_TIMEOUT(CoexistenceRunner::pending(), 0, 20000);
        QCOMPARE(list()->rowCount(), 500001);

        click(w->controls().button("calculate"));
        QVERIFY(w->busy());
        w->close();
        QTRY_COMPARE_WITH_TIMEOUT(CoexistenceRunner::pending(), 0, 20000);
    }

    void millionRows_atTheBound_inListAndFile()
    {
        open(18);
        setRange("0", "1000", "0.001");
        click(w->controls().button("calculate"));
        // A table this long is computed off the user-interface thread.
        QVERIFY(w->busy());
        QCOMPARE(w->content()->cursor().shape(), Qt::BusyCursor);
        QTRY_COMPARE_WITH_TIMEOUT(list()->rowCount(), 1000001, 20000);
        QVERIFY(!w->busy());
        QCOMPARE(w->content()->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(list()->cell(1000000, 0), QStringLiteral("1000"));
        QCOMPARE(field("interval")->text(), QStringLiteral("0.001"));
        click(w->controls().button("Export"));
        QCOMPARE(Kit::fullText(label("filename0")), QStringLiteral("data is available in:"));
        const QList<QByteArray> data = dataLines(fileBytes("18.txt"));
        QCOMPARE(data.size(), 1000001);
        QVERIFY2(data.last().startsWith("1000, "), data.last().constData());
    }
};

int main(int argc, char** argv)
{
    App app(argc, argv);
    IsochoreWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "isochore_window_test.moc"
