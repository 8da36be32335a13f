#include "Isochore.h"

#include "AtomicFile.h"
#include "CoexistenceRunner.h"
#include "NumberText.h"
#include "PressuresWindow.h"
#include "Settings.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeView>

using namespace Kit;

namespace {

const Control table[] = {
    {.kind = Kind::ListBox, .name = "ListBox1", .left = 30, .top = 228, .width = 375, .height = 150, .text = "", .pt = 12},
    {.kind = Kind::Label, .name = "StaticText1", .left = 20, .top = 90, .width = 110, .height = 20, .text = "min. temperature", .pt = 12, .flags = MultiLine},
    {.kind = Kind::Label, .name = "StaticText2", .left = 235, .top = 140, .width = 45, .height = 20, .text = "degree", .pt = 12, .flags = MultiLine},
    {.kind = Kind::Label, .name = "MolarVolume", .left = 20, .top = 20, .width = 100, .height = 20, .text = "Molar Volume", .pt = 16},
    {.kind = Kind::Label, .name = "StaticText3", .left = 228, .top = 20, .width = 60, .height = 20, .text = "cm3/mol", .pt = 16},
    {.kind = Kind::Label, .name = "ResultV", .left = 135, .top = 20, .width = 80, .height = 20, .text = "", .pt = 16},
    {.kind = Kind::Label, .name = "StaticText5", .left = 20, .top = 115, .width = 110, .height = 20, .text = "max. temperature", .pt = 12, .flags = MultiLine},
    {.kind = Kind::Label, .name = "StaticText6", .left = 20, .top = 140, .width = 110, .height = 20, .text = "step temperature", .pt = 12, .flags = MultiLine},
    {.kind = Kind::PushButton, .name = "calculate", .left = 100, .top = 178, .width = 100, .height = 30, .text = "calculate", .pt = 16, .flags = Default},
    {.kind = Kind::TextField, .name = "minimum", .left = 142, .top = 89, .width = 80, .height = 20, .text = "", .pt = 12, .label = "StaticText1"},
    {.kind = Kind::TextField, .name = "maximum", .left = 145, .top = 115, .width = 80, .height = 20, .text = "", .pt = 12, .label = "StaticText5"},
    {.kind = Kind::TextField, .name = "interval", .left = 145, .top = 140, .width = 80, .height = 20, .text = "", .pt = 12, .label = "StaticText6"},
    {.kind = Kind::Label, .name = "StaticText7", .left = 235, .top = 90, .width = 25, .height = 20, .text = "\u00B0C", .pt = 12, .flags = MultiLine},
    {.kind = Kind::Label, .name = "StaticText8", .left = 235, .top = 115, .width = 25, .height = 20, .text = "\u00B0C", .pt = 12, .flags = MultiLine},
    {.kind = Kind::Label, .name = "MolarVolume1", .left = 20, .top = 50, .width = 100, .height = 20, .text = "Density", .pt = 16},
    {.kind = Kind::Label, .name = "StaticText9", .left = 228, .top = 50, .width = 60, .height = 20, .text = "g/cm3", .pt = 16},
    {.kind = Kind::Label, .name = "ResultV1", .left = 135, .top = 50, .width = 80, .height = 20, .text = "", .pt = 16},
    {.kind = Kind::Rectangle, .name = "Rectangle1", .left = 20, .top = 399, .width = 385, .height = 50, .colour = "#000000", .thickness = 1, .fill = "#FFFFFF"},
    {.kind = Kind::PushButton, .name = "Export", .left = 45, .top = 412, .width = 60, .height = 20, .text = "export", .pt = 14, .parent = "Rectangle1"},
    {.kind = Kind::Label, .name = "filename1", .left = 130, .top = 426, .width = 265, .height = 20, .text = "", .pt = 12, .flags = MultiLine, .parent = "Rectangle1"},
    {.kind = Kind::Label, .name = "filename0", .left = 130, .top = 406, .width = 265, .height = 20, .text = "", .pt = 12, .flags = MultiLine, .parent = "Rectangle1"},
    {.kind = Kind::Label, .name = "warning", .left = 20, .top = 70, .width = 265, .height = 18, .text = "", .pt = 12, .colour = "#FF0000"},
    {.kind = Kind::Label, .name = "Homogenization", .left = 300, .top = 20, .width = 120, .height = 60, .text = "", .pt = 12, .flags = MultiLine},
};

const QString PutNumber = QStringLiteral("put number");
const QString ExportDone = QStringLiteral("data is available in:");
const QString ExportFailed = QStringLiteral("export failed:");
constexpr int FileNamePointSize = 12;
const QString MissingVolume = WarningPrefix + QStringLiteral("molar volume");

// The list's columns: temperature in degrees Celsius, pressure, phase.
constexpr int ListColumns = 3;

QString phaseWords(double code)
{
    return QString::fromStdString(Procedures::PhaseWords(Procedures::PhaseOfCode(int(code))));
}

// The rows of the list: the temperature in degrees Celsius, the pressure and
// the phase's code, three numbers a row.  Broken off (with the rows so far)
// once `stop` is raised.
std::vector<double> listRows(double V, const Procedures::IsochoreRange& range, const std::atomic<bool>* stop)
{
    std::vector<double> out;
    out.reserve(ListColumns * std::size_t(Procedures::IsochoreRowCount(range, Procedures::IsochoreRows::Table)));
    Procedures::ForEachIsochoreRow(
        V, range, Procedures::IsochoreRows::Table,
        [&out](const Procedures::IsochoreRow& row) {
            out.push_back(row.celsius);
            out.push_back(row.P);
            out.push_back(Procedures::PhaseCode(row.phase));
        },
        stop);
    return out;
}

// The file is named after the molar volume's number text; that text is made
// of digits, sign, point and exponent (or "nan", "inf"), so it never names a
// folder.  Anything else is refused rather than written somewhere unexpected.
QString exportFileName(double molarVolume)
{
    static const QRegularExpression plain(QStringLiteral("^[0-9A-Za-z+.-]+$"));
    const QString number = numberText(molarVolume);
    if (!plain.match(number).hasMatch())
        return {};
    return number + QStringLiteral(".txt");
}

// Writes the export file: eight header lines, then one "t, p" line per
// temperature, every line ended by "\n", ASCII only.  The export succeeds
// only when the whole file is in place; otherwise a previous file of the
// same name stays as it was.
bool writeExport(const QString& name, double V, const Procedures::IsochoreRange& range, QString* error)
{
    AtomicFile file(name);
    if (!file.open()) {
        if (error)
            *error = file.errorString();
        return false;
    }

    QByteArray buffer;
    buffer.reserve(1 << 16);
    const double D = V > 0 ? Procedures::DensityGPerCm3(V) : 0.0;
    buffer += "H2O\n";
    buffer += "reference: Haar et al. (1984)\n";
    buffer += "\n";
    buffer += numberText(V).toLatin1() + " cm3/mol\n";
    buffer += numberText(D).toLatin1() + " g/cm3\n";
    buffer += "\n";
    buffer += "Temperature, Pressure\n";
    buffer += "(Celsius), (MPa)\n";

    // A failed write ends the rows; the unfinished file is discarded.
    std::atomic<bool> failed{false};
    Procedures::ForEachIsochoreRow(
        V, range, Procedures::IsochoreRows::Export,
        [&](const Procedures::IsochoreRow& row) {
            if (failed)
                return;
            buffer += numberText(row.celsius).toLatin1();
            buffer += ", ";
            buffer += numberText(row.P).toLatin1();
            buffer += '\n';
            if (buffer.size() >= (1 << 16) - 128) {
                if (!file.write(buffer))
                    failed = true;
                buffer.clear();
            }
        },
        &failed);
    if (failed || !file.write(buffer) || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

const WindowDesign Isochore::design = {"Isochore", "Isochore H2O", 435, 470};

ControlTable Isochore::controlTable() { return table; }

Isochore::Isochore() : Window(design, table)
{
    ui_ = {
        .minimum = controls_.field("minimum"),
        .maximum = controls_.field("maximum"),
        .interval = controls_.field("interval"),
        .ResultV = controls_.label("ResultV"),
        .ResultV1 = controls_.label("ResultV1"),
        .StaticText3 = controls_.label("StaticText3"),
        .StaticText9 = controls_.label("StaticText9"),
        .filename0 = controls_.label("filename0"),
        .filename1 = controls_.label("filename1"),
        .warning = controls_.label("warning"),
        .ListBox1 = controls_.listModel("ListBox1"),
        .Homogenization = controls_.label("Homogenization"),
    };
    ui_.ListBox1->setColumnCount(ListColumns);
    ui_.ListBox1->setColumnWords(2, phaseWords);
    // A saved table names its columns as the batch tool does.
    ui_.ListBox1->setDataName(0, QStringLiteral("T_C"));
    ui_.ListBox1->setPressureColumn(1, QStringLiteral("Pressure (%1)"), QStringLiteral("P_%1"));
    ui_.ListBox1->setDataName(2, QStringLiteral("phase"));
    // Taller, the window gives its list the room; the export box stays
    // below it.
    allowHeightResize(design.height, 4 * design.height);
    content()->installEventFilter(this);
    // The phase's words take the room the numbers leave.
    QHeaderView* header = controls_.list("ListBox1")->header();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    header->resizeSection(0, 95);
    header->resizeSection(1, 110);
    for (QLineEdit* field : {ui_.minimum, ui_.maximum, ui_.interval})
        connect(field, &QLineEdit::textChanged, this, &Isochore::range_TextChange);
    connect(controls_.button("calculate"), &QPushButton::clicked, this, &Isochore::calculate_Action);
    connect(controls_.button("Export"), &QPushButton::clicked, this, &Isochore::Export_Action);
}

bool Isochore::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == content() && event->type() == QEvent::Resize) {
        const Control& list = table[0];   // ListBox1
        const int below = design.height - (list.top + list.height);   // room under the list, as designed
        const int height = content()->height() - list.top - below;
        controls_.list("ListBox1")->setGeometry(list.left, list.top, list.width, std::max(height, list.height));
        QWidget* box = controls_.widget(QStringLiteral("Rectangle1"));
        box->move(box->x(), list.top + std::max(height, list.height) + (399 - (list.top + list.height)));
    }
    return Window::eventFilter(watched, event);
}

void Isochore::setMolarVolume(double V)
{
    if (V != V_) {
        V_ = V;
        emptyTable();
        ui_.filename0->clear();
        ui_.filename1->clear();
    }
    showMolarVolume();
}

// Shows the molar volume and density of the isochore, or says that there is
// none to compute with.
void Isochore::showMolarVolume()
{
    if (hasVolume()) {
        showNumber(ui_.ResultV, V_);
        showDensity(ui_.ResultV1, V_);
        ui_.warning->clear();
        // Where the isochore leaves the liquid-vapour curve.
        const Procedures::HomogenizationTemperatureResult th = Procedures::HomogenizationTemperature(V_);
        if (th.status == Procedures::Status::Ok)
            ui_.Homogenization->setText(QStringLiteral("Th = %1 \u00B0C\nto the %2")
                                            .arg(QString::number(shownTemperature(th.kelvin) - Procedures::CelsiusOffset, 'f', 3),
                                                 V_ <= Procedures::CriticalVolume ? QStringLiteral("liquid") : QStringLiteral("vapour")));
        else
            ui_.Homogenization->setText(QStringLiteral("one phase:\nno Th"));
    } else {
        ui_.ResultV->clear();
        ui_.ResultV1->clear();
        ui_.Homogenization->clear();
        ui_.warning->setText(MissingVolume);
    }
}

// The isochore is the molar volume the pressure window shows; each time
// this window becomes active it takes that volume over and shows it.  With
// the pressure window closed it keeps the one it has.
void Isochore::Event_Activate()
{
    if (const PressuresWindow* parent = Kit::existing<PressuresWindow>())
        setMolarVolume(parent->molarVolume());
    else
        showMolarVolume();
    ui_.StaticText3->setText(CubicCmPerMol);
    showDensityUnit(ui_.StaticText9);
    // The table stays until its inputs change: a new molar volume (which
    // setMolarVolume empties it for), a range edit or a new calculation.
    ui_.ListBox1->setHeading(0, QStringLiteral("Temperature (\u00B0C)"));
    ui_.ListBox1->setHeading(2, QStringLiteral("Phase"));
}

void Isochore::range_TextChange()
{
    emptyTable();
}

bool Isochore::checkRange(Procedures::IsochoreRange& range)
{
    range = {readNumber(ui_.minimum), readNumber(ui_.maximum), readNumber(ui_.interval), temperatureScale()};
    const Procedures::IsochoreCheck check = Procedures::CheckIsochoreRange(range);
    if (check.minimumFault)
        ui_.minimum->setText(PutNumber);
    if (check.maximumFault)
        ui_.maximum->setText(PutNumber);
    if (check.stepFault)
        ui_.interval->setText(PutNumber);
    return check.valid();
}

void Isochore::calculate_Action()
{
    emptyTable();
    Procedures::IsochoreRange range;
    if (!hasVolume()) {
        ui_.warning->setText(MissingVolume);
    } else if (checkRange(range)) {
        const double V = V_;
        if (Procedures::IsochoreRowCount(range, Procedures::IsochoreRows::Table) <= ForegroundRows)
            showTable(V, listRows(V, range, nullptr));
        else
            startTable(V, range);
    }
    ui_.filename1->clear();
    ui_.filename0->clear();
}

// A long table is computed off the user-interface thread; meanwhile the
// window shows a busy cursor and stays usable.  A new calculation, a range
// edit, an activation (which empty the list) or closing the window stop it.
void Isochore::startTable(double V, const Procedures::IsochoreRange& range)
{
    const unsigned id = ++tableId_;
    auto table = std::make_shared<std::vector<double>>();
    setBusy(true);
    tableStop_ = CoexistenceRunner::start(
        this,
        [table, V, range](const std::atomic<bool>& stop) { *table = listRows(V, range, &stop); },
        [this, table, V, id] {
            if (id != tableId_)
                return;   // stopped; a newer table or none is wanted
            setBusy(false);
            showTable(V, std::move(*table));
        });
}

void Isochore::showTable(double V, std::vector<double> rows)
{
    tableVolume_ = V;
    ui_.ListBox1->setConstantColumns({{QStringLiteral("V_cm3_mol"), settingsNumberText(V)}});
    tableScale_ = temperatureScale();
    const QString file = exportFileName(V);   // "18.txt"
    setProperty("tableFileName", file.isEmpty() ? QString() : QStringLiteral("isochore-") + file.chopped(4) + QStringLiteral(".csv"));
    ui_.ListBox1->addNumberRows(std::move(rows));
}

void Isochore::emptyTable()
{
    ++tableId_;
    if (tableStop_)
        tableStop_->store(true);
    tableStop_.reset();
    setBusy(false);
    tableVolume_ = 0.0;
    ui_.ListBox1->removeAllRows();
}

void Isochore::setBusy(bool busy)
{
    busy_ = busy;
    if (busy)
        content()->setCursor(Qt::BusyCursor);
    else
        content()->unsetCursor();
}

void Isochore::Export_Action()
{
    Procedures::IsochoreRange range;
    if (!hasVolume()) {
        ui_.warning->setText(MissingVolume);
        return;
    }
    if (!checkRange(range))
        return;
    const double V = V_;
    const QString name = exportFileName(V);
    QString error = QStringLiteral("the molar volume names no file");
    const bool written = !name.isEmpty() && writeExport(name, V, range, &error);
    if (written) {
        setTextStyle(ui_.filename0, "#000000", 12);
        ui_.filename0->setText(ExportDone);
    } else {
        // Why, in the system's words.
        setTextStyle(ui_.filename0, "#FF0000", 12);
        ui_.filename0->setText(ExportFailed + QStringLiteral(" ") + error);
        fitText(ui_.filename0, FileNamePointSize);
        ui_.filename0->setToolTip(ExportFailed + QStringLiteral(" ") + error);
    }
    // The message names the file by its full path: shown whole where it
    // fits, else its end (the file's own name); in full as the tool tip,
    // and selectable.
    const QString shown = name.isEmpty() ? numberText(V) + QStringLiteral(".txt") : name;
    const QString path = QDir::toNativeSeparators(QFileInfo(shown).absoluteFilePath());
    ui_.filename1->setText(path);
    fitText(ui_.filename1, FileNamePointSize);
    const bool whole = QFontMetricsF(ui_.filename1->font()).horizontalAdvance(path) <= textWidth(ui_.filename1);
    ui_.filename1->setAlignment((whole ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop);
    ui_.filename1->setToolTip(path);
    ui_.filename1->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

bool Isochore::hasTableForDiagram() const
{
    return ui_.ListBox1->rowCount() > 0 && tableVolume_ > 0;
}

QList<QPointF> Isochore::tableForDiagram() const
{
    QList<QPointF> points;
    const int rows = ui_.ListBox1->rowCount();
    points.reserve(rows);
    for (int row = 0; row < rows; ++row)
        points.append(QPointF(Procedures::ToEquationScale(Procedures::CelsiusToKelvin(ui_.ListBox1->number(row, 0)), tableScale_),
                              ui_.ListBox1->number(row, 1)));
    return points;
}
