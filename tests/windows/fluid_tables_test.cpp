// The fluid tables window: an isotherm built from the form, plotted as
// density against pressure, copied, saved as CSV (the procedures' text, the
// batch tool's byte for byte) and as pictures; the range refusals; a long
// table on a worker, cancelled; the View menu and the selection window.
#include "App.h"
#include "CoexistenceRunner.h"
#include "FluidTables.h"
#include "Selection.h"
#include "Settings.h"
#include "TableOut.h"
#include "WindowTestSupport.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QItemSelectionModel>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace TestKit;
using namespace Procedures;

namespace {

void choose(QComboBox* box, const QString& text)
{
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
}

std::string procedureText(const TableRequest& r, TableUnits units = {})
{
    TableRows t(r);
    t.computeAll();
    const std::vector<TableColumn> columns = TableColumns(r.kind);
    std::string text = TableComment(t, units) + TableHeader(columns, ',', units);
    for (std::int64_t i = 0; i < t.size(); ++i)
        AppendTableRow(text, t, i, columns, ',', units);
    return text;
}

} // namespace

class FluidTablesTest : public QObject {
    Q_OBJECT

    FluidTables* window = nullptr;

    void form(const char* kind, const char* fixed, const char* start, const char* end, const char* step)
    {
        choose(find<QComboBox>(window, "kind"), QString::fromLatin1(kind));
        type(find<QLineEdit>(window, "fixed"), QString::fromLatin1(fixed));
        type(find<QLineEdit>(window, "start"), QString::fromLatin1(start));
        type(find<QLineEdit>(window, "end"), QString::fromLatin1(end));
        type(find<QLineEdit>(window, "step"), QString::fromLatin1(step));
    }

private slots:
    void init()
    {
        // The batch tool's units, unless a test chooses others.
        Kit::Settings s = Kit::settings();
        s.pressure = PressureUnit::MPa;
        s.density = DensityUnit::KgPerM3;
        Kit::setSettings(s);
        window = Kit::open<FluidTables>();
        QVERIFY(window);
    }
    void cleanup() { closeAllWindows(); }

    void isothermTablePlotCopyAndSave()
    {
        form("isotherm", "300", "0.1", "100", "1");
        choose(find<QComboBox>(window, "temperatureUnit"), QStringLiteral("\u00b0C"));
        choose(find<QComboBox>(window, "variable"), QStringLiteral("P (MPa)"));
        click(find<QPushButton>(window, "calculate"));
        QCOMPARE(window->model()->rowCount(), 100);
        QVERIFY(find<QLabel>(window, "message")->text().isEmpty());

        // One form a column: the densities of the vapour (0.38 kg/m³ at
        // 0.1 MPa) and of the liquid (about 750) all in one notation, at one
        // number of decimals or of digits; at the settings' 6 significant
        // digits fixed notation would leave the smallest 3, so exponents.
        for (int digits : {6, 0}) {
            Kit::Settings s = Kit::settings();
            s.digits = digits;
            Kit::setSettings(s);
            QSet<QString> forms;
            for (int r = 0; r < 100; ++r) {
                const QString text = window->model()->data(window->model()->index(r, 3), Qt::DisplayRole).toString();
                const qsizetype e = text.indexOf(QLatin1Char('e'));
                forms.insert(e >= 0 ? QStringLiteral("e%1").arg(e) : QStringLiteral("f%1").arg(text.size() - text.indexOf(QLatin1Char('.'))));
            }
            QCOMPARE(forms.size(), 1);
            QCOMPARE(forms.begin()->at(0), digits == 6 ? QLatin1Char('e') : QLatin1Char('f'));
        }

        // Density against pressure: the table's line, the curve and the critical point.
        choose(find<QComboBox>(window, "xColumn"), QStringLiteral("P (MPa)"));
        choose(find<QComboBox>(window, "yColumn"), QStringLiteral("\u03c1 (kg/m\u00b3)"));
        const QList<QAbstractSeries*> series = window->chart()->series();
        QVERIFY(series.size() >= 3);
        auto* line = qobject_cast<QLineSeries*>(series.first());
        QVERIFY(line);
        QCOMPARE(line->count(), 100);
        QCOMPARE(line->at(10).y(), window->model()->table()->value(10, {Quantity::DensityKgM3}));
        QCOMPARE(series.at(1)->name(), QStringLiteral("liquid-vapour curve"));

        // Five isotherms overlaid.
        click(find<QPushButton>(window, "keepInPlot"));
        type(find<QLineEdit>(window, "fixed"), QStringLiteral("350"));
        click(find<QPushButton>(window, "calculate"));
        QCOMPARE(window->chart()->series().size(), series.size() + 1);

        // Copy: the header and the selected rows, tab-separated.
        type(find<QLineEdit>(window, "fixed"), QStringLiteral("300"));
        click(find<QPushButton>(window, "calculate"));
        auto* view = find<QTableView>(window, "ListBox1");
        view->selectRow(10);
        QVERIFY(Kit::copySelectedRows(view));
        const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
        QVERIFY(lines.at(0).startsWith(QStringLiteral("T_K\tT_C\tP_MPa\trho_kg_m3\t")));
        QVERIFY(lines.at(1).startsWith(QStringLiteral("573.15\t300\t10.1\t")));

        // Save: what File > Save table writes is the procedures' text, which
        // the batch tool writes too.
        QCOMPARE(Kit::tableOf(window), static_cast<QAbstractItemView*>(view));
        TableRequest r;
        r.kind = TableKind::Isotherm;
        r.fixedVariable = Variable::TemperatureC;
        r.fixed = 300;
        r.rangeVariable = Variable::PressureMPa;
        r.range = {0.1, 100, 1};
        QCOMPARE(window->model()->csvText(), QByteArray::fromStdString(procedureText(r)));

        QTemporaryDir dir;
        for (const char* name : {"plot.png", "plot.svg"}) {
            const QString path = dir.filePath(QString::fromLatin1(name));
            QVERIFY(window->savePicture(path));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.size() > 1000);
        }
    }

    // A long table's line is drawn from fewer points, each a row of the
    // table, no farther from any row left out than a pixel of a plot 2000
    // pixels high; a click on a point selects its row; the table saves whole.
    void longTablePlotIsThinnedAndAClickSelectsTheRow()
    {
        form("isotherm", "300", "0.01", "100.01", "0.01");   // 10,001 rows, the vapour and the liquid
        choose(find<QComboBox>(window, "temperatureUnit"), QStringLiteral("\u00b0C"));
        choose(find<QComboBox>(window, "variable"), QStringLiteral("P (MPa)"));
        click(find<QPushButton>(window, "calculate"));
        const TableRows* t = window->model()->table();
        QVERIFY(t);
        QCOMPARE(t->size(), 10001);
        choose(find<QComboBox>(window, "xColumn"), QStringLiteral("P (MPa)"));
        choose(find<QComboBox>(window, "yColumn"), QStringLiteral("\u03c1 (kg/m\u00b3)"));
        auto* line = qobject_cast<QLineSeries*>(window->chart()->series().value(0));
        QVERIFY(line);
        QVERIFY2(line->count() > 100 && line->count() < 5000, qPrintable(QString::number(line->count())));

        const auto P = [t](std::int64_t r) { return t->value(r, {Quantity::Pressure}); };
        const auto rho = [t](std::int64_t r) { return t->value(r, {Quantity::DensityKgM3}); };
        const auto rowOf = [](const QPointF& p) { return std::int64_t(std::llround((p.x() - 0.01) / 0.01)); };
        QCOMPARE(rowOf(line->at(0)), 0);
        QCOMPARE(rowOf(line->at(line->count() - 1)), 10000);
        // A row in pixels of a plot 2000 pixels across and high.
        double lo = INFINITY, hi = -INFINITY;
        for (std::int64_t r = 0; r < t->size(); ++r)
            lo = std::min(lo, rho(r)), hi = std::max(hi, rho(r));
        const auto at = [&](std::int64_t r) { return QPointF((P(r) - 0.01) / 100 * 2000, (rho(r) - lo) / (hi - lo) * 2000); };
        std::int64_t checked = 0;
        for (qsizetype k = 0; k + 1 < line->count(); ++k) {
            const std::int64_t a = rowOf(line->at(k)), b = rowOf(line->at(k + 1));
            QVERIFY(a < b);
            QCOMPARE(line->at(k).y(), rho(a));
            // Each row left out lies within a pixel of the segment drawn.
            const QPointF A = at(a), B = at(b), AB = B - A;
            for (std::int64_t r = a + 1; r < b; ++r, ++checked) {
                const QPointF R = at(r);
                const double along = std::clamp(QPointF::dotProduct(R - A, AB) / QPointF::dotProduct(AB, AB), 0.0, 1.0);
                const QPointF off = R - (A + along * AB);
                QVERIFY2(std::hypot(off.x(), off.y()) <= 1.0, qPrintable(QString::number(r)));
            }
        }
        QCOMPARE(checked + line->count(), 10001);

        const QPointF point = line->at(line->count() / 2);
        emit line->clicked(point);
        const QModelIndexList selected = find<QTableView>(window, "ListBox1")->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(std::int64_t(selected.first().row()), rowOf(point));

        // Saved, made a block of rows at a time: the procedures' text whole,
        // in the file as streamed; a file that cannot be written is not made.
        const QByteArray text = QByteArray::fromStdString(procedureText(t->request()));
        QCOMPARE(window->model()->csvText(), text);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("isotherm.csv"));
        QVERIFY(Kit::saveTableAsCsv(*window->model(), path));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), text);
        QString error;
        QVERIFY(!Kit::saveTableAsCsv(*window->model(), dir.filePath(QStringLiteral("no/such/folder.csv")), &error));
        QVERIFY(!error.isEmpty());
    }

    // In bar and g/cm³: typed, shown, copied and saved so, with the batch
    // tool's names for those units; a change of unit converts the typed
    // pressure and the table on show.
    void inTheUnitsOfTheSettings()
    {
        Kit::Settings s = Kit::settings();
        s.pressure = PressureUnit::Bar;
        s.density = DensityUnit::GramPerCm3;
        Kit::setSettings(s);
        form("isobar", "250", "300", "400", "50");
        choose(find<QComboBox>(window, "temperatureUnit"), QStringLiteral("\u00b0C"));
        QCOMPARE(find<QLabel>(window, "fixedLabel")->text(), QStringLiteral("P (bar)"));
        click(find<QPushButton>(window, "calculate"));
        const TableRows* t = window->model()->table();
        QVERIFY(t);
        QCOMPARE(t->request().fixed, 25.0);
        QCOMPARE(t->value(0, {Quantity::Pressure}), 25.0);
        // What `table --pressure-unit bar --density-unit g_cm3` writes.
        const QByteArray csv = window->model()->csvText();
        QVERIFY(csv.contains("T_K,T_C,P_bar,rho_g_cm3,"));
        QCOMPARE(csv, QByteArray::fromStdString(procedureText(t->request(), {PressureUnit::Bar, DensityUnit::GramPerCm3})));
        const int P = window->model()->columns().size() > 2 ? 2 : 0;
        QCOMPARE(window->model()->headerData(P, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("P (bar)"));
        QCOMPARE(window->model()->data(window->model()->index(0, P), Qt::UserRole).toDouble(), 250.0);
        QCOMPARE(window->model()->data(window->model()->index(0, 3), Qt::UserRole).toDouble(),
                 t->value(0, {Quantity::DensityKgM3}) / 1000);

        s.pressure = PressureUnit::MPa;
        Kit::setSettings(s);
        QCOMPARE(find<QLineEdit>(window, "fixed")->text(), QStringLiteral("25"));
        QCOMPARE(window->model()->data(window->model()->index(0, P), Qt::UserRole).toDouble(), 25.0);
        QVERIFY(find<QComboBox>(window, "yColumn")->currentText().endsWith(QStringLiteral("(g/cm\u00b3)")));
    }

    void rangeRefusals_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("message");
        QTest::newRow("reversed") << "100" << "10" << "1" << "reversed";
        QTest::newRow("empty") << "10" << "100" << "0" << "empty";
        QTest::newRow("too long") << "0" << "1000" << "0.0001" << "too long";
        QTest::newRow("no start") << "" << "100" << "1" << "start";
    }
    void rangeRefusals()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, step);
        QFETCH(QString, message);
        form("isobar", "10", "", "", "");
        type(find<QLineEdit>(window, "start"), start);
        type(find<QLineEdit>(window, "end"), end);
        type(find<QLineEdit>(window, "step"), step);
        click(find<QPushButton>(window, "calculate"));
        QVERIFY2(find<QLabel>(window, "message")->text().contains(message), qPrintable(find<QLabel>(window, "message")->text()));
        QCOMPARE(window->model()->rowCount(), 0);
    }

    void longTableRunsOffTheUserInterfaceThreadAndCancels()
    {
        form("isobar", "10", "0", "1000", "0.001");   // 1,000,001 rows
        click(find<QPushButton>(window, "calculate"));
        QVERIFY(window->busy());
        QVERIFY(find<QProgressBar>(window, "progress")->isVisible());
        click(find<QPushButton>(window, "cancel"));
        QVERIFY(!window->busy());
        QVERIFY(!find<QProgressBar>(window, "progress")->isVisible());
        QCOMPARE(window->model()->rowCount(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(CoexistenceRunner::pending(), 0, 20000);
    }

    void openedFromTheViewMenuAndTheSelectionWindow()
    {
        closeAllWindows();
        Selection* selection = Kit::open<Selection>();
        auto* action = selection->menuBar()->findChild<QAction*>(QStringLiteral("ViewFluidTables"));
        QVERIFY(action);
        QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
        find<QRadioButton>(selection, "FluidTables")->setChecked(true);
        click(find<QPushButton>(selection, "PushButton1"));
        QVERIFY(Kit::existing<FluidTables>());
        QVERIFY(Kit::existing<FluidTables>()->isVisible());
    }
};

int main(int argc, char** argv)
{
    App app(argc, argv);
    FluidTablesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "fluid_tables_test.moc"
