#include "FluidTables.h"

#include "AtomicFile.h"
#include "MenuBar.h"
#include "ViewPicture.h"
#include "NumberText.h"
#include "WindowKit.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QLogValueAxis>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScatterSeries>
#include <QSplitter>
#include <QSvgGenerator>
#include <QTableView>
#include <QTimer>
#include <QValueAxis>
#include <QVBoxLayout>

#include <cmath>

using namespace Procedures;

namespace {

const QString Title = QStringLiteral("Fluid tables H2O");

QString utf8(const std::string& s) { return QString::fromStdString(s); }

// The pressure and density units of the settings.
TableUnits units()
{
    return {Kit::settings().pressure, Kit::settings().density};
}

QString headingOf(TableColumn c)
{
    const std::string unit = ColumnUnit(c, units());
    return unit.empty() || unit == "1" ? utf8(ColumnSymbol(c)) : utf8(ColumnSymbol(c) + " (" + unit + ")");
}

// Whether a column is a quantity of the state the liquid-vapour curve can be
// drawn in.
bool isStateQuantity(Quantity q)
{
    return q == Quantity::TemperatureK || q == Quantity::TemperatureC || q == Quantity::Pressure || q == Quantity::Volume
           || q == Quantity::DensityKgM3;
}

// A point of the curve (or the critical point) in a column's quantity.
double curveValue(Quantity q, double T, double P, double V)
{
    switch (q) {
    case Quantity::TemperatureK: return T;
    case Quantity::TemperatureC: return T - CelsiusOffset;
    case Quantity::Pressure: return PressureIn(units().pressure, P);
    case Quantity::Volume: return V;
    case Quantity::DensityKgM3: return InUnits({Quantity::DensityKgM3}, units(), DensityKgPerM3(V));
    default: return NAN;
    }
}

QLineEdit* field(const char* name, QWidget* parent)
{
    auto* f = new QLineEdit(parent);
    f->setObjectName(QString::fromLatin1(name));
    return f;
}

QComboBox* combo(const char* name, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QPushButton* button(const char* name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLabel* label(const char* name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

constexpr int ThChoice = -1;   // the isochore's Th in the variable choice

} // namespace

// ---------------------------------------------------------------- model

void FluidTableModel::setTable(std::shared_ptr<const TableRows> table, std::vector<TableColumn> columns)
{
    beginResetModel();
    table_ = std::move(table);
    columns_ = std::move(columns);
    forms_.clear();
    endResetModel();
}

void FluidTableModel::setColumns(std::vector<TableColumn> columns)
{
    beginResetModel();
    columns_ = std::move(columns);
    forms_.clear();
    endResetModel();
}

int FluidTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !table_ ? 0 : int(table_->size());
}

int FluidTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant FluidTableModel::data(const QModelIndex& index, int role) const
{
    if (!table_ || !index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::UserRole))
        return {};
    const TableColumn c = columns_[std::size_t(index.column())];
    if (c.quantity == Quantity::Phase) {
        const int code = table_->phaseCode(index.row());
        return code < 0 ? QString() : utf8(PhaseWords(PhaseOfCode(code)));
    }
    const double x = InUnits(c, units(), table_->value(index.row(), c));
    if (role == Qt::UserRole)
        return x;
    if (!std::isfinite(x))
        return role == Qt::ToolTipRole ? utf8(table_->rowStatus(index.row(), {c})) : QString();
    // On screen in the column's one form, at the significant digits of the
    // settings; the tool tip in full.
    return role == Qt::ToolTipRole ? Kit::numberText(x) : formOf(index.column()).text(x);
}

void FluidTableModel::unitsChanged()
{
    forms_.clear();
    if (columns_.empty())
        return;
    emit headerDataChanged(Qt::Horizontal, 0, int(columns_.size()) - 1);
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, int(columns_.size()) - 1));
}

const Kit::ColumnForm& FluidTableModel::formOf(int column) const
{
    if (forms_.size() != columns_.size()) {
        // Row by row, so that each row's properties are computed once.
        std::vector<Kit::TextListModel::ColumnNumbers> numbers(columns_.size());
        const std::int64_t n = table_ ? table_->size() : 0;
        const std::int64_t shown = std::min(n, FormRows);
        const TableUnits u = units();
        for (std::int64_t k = 0; k < shown; ++k) {
            const std::int64_t r = shown > 1 ? k * (n - 1) / (shown - 1) : 0;
            for (std::size_t c = 0; c < columns_.size(); ++c)
                if (IsNumberColumn(columns_[c]))
                    numbers[c].add(InUnits(columns_[c], u, table_->value(r, columns_[c])));
        }
        forms_.clear();
        for (const auto& c : numbers)
            forms_.push_back(Kit::columnForm(c));
    }
    return forms_[std::size_t(column)];
}

QVariant FluidTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= int(columns_.size()))
        return {};
    return headingOf(columns_[std::size_t(section)]);
}

QString FluidTableModel::tabSeparatedRows(const QList<int>& rows) const
{
    if (!table_)
        return {};
    const TableUnits u = units();
    std::string text = TableHeader(columns_, '\t', u);
    for (int r : rows)
        AppendTableRow(text, *table_, r, columns_, '\t', u);
    return utf8(text);
}

bool FluidTableModel::writeCsv(const BlockWriter& write) const
{
    if (!table_)
        return write(QByteArray());
    // Made and written a block of rows at a time: a million rows are never
    // held as text.
    constexpr std::int64_t Block = 4096;
    const std::int64_t n = table_->size();
    const TableUnits u = units();
    std::string text = TableComment(*table_, u) + TableHeader(columns_, ',', u);
    for (std::int64_t first = 0; first < n || first == 0; first += Block) {
        const std::int64_t end = std::min(n, first + Block);
        for (std::int64_t r = first; r < end; ++r)
            AppendTableRow(text, *table_, r, columns_, ',', u);
        if (!write(QByteArray::fromRawData(text.data(), qsizetype(text.size()))))
            return false;
        text.clear();
    }
    return true;
}

// ---------------------------------------------------------------- window

FluidTables::FluidTables()
{
    setObjectName(QStringLiteral("FluidTables"));
    setWindowTitle(Title);
    setAttribute(Qt::WA_DeleteOnClose);
    MenuBar1::install(this);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("content"));
    setCentralWidget(central);
    auto* outer = new QHBoxLayout(central);

    // The form.
    auto* form = new QWidget(central);
    form->setObjectName(QStringLiteral("form"));
    auto* formLayout = new QFormLayout(form);
    ui_.kind = combo("kind", form);
    for (const char* k : {"single state", "isotherm", "isobar", "isochore", "saturation by temperature", "saturation by pressure"})
        ui_.kind->addItem(QString::fromLatin1(k));
    formLayout->addRow(label("kindLabel", QStringLiteral("Kind"), form), ui_.kind);
    ui_.temperatureUnit = combo("temperatureUnit", form);
    ui_.temperatureUnit->addItem(QStringLiteral("\u00b0C"), int(Variable::TemperatureC));
    ui_.temperatureUnit->addItem(QStringLiteral("K"), int(Variable::TemperatureK));
    formLayout->addRow(label("temperatureUnitLabel", QStringLiteral("Temperatures in"), form), ui_.temperatureUnit);
    ui_.variable = combo("variable", form);
    formLayout->addRow(label("variableLabel", QStringLiteral("Given"), form), ui_.variable);
    ui_.fixedLabel = label("fixedLabel", QStringLiteral("T"), form);
    ui_.fixed = field("fixed", form);
    formLayout->addRow(ui_.fixedLabel, ui_.fixed);
    ui_.to = combo("to", form);
    ui_.to->addItem(QStringLiteral("to the liquid"), int(Homogenizes::Liquid));
    ui_.to->addItem(QStringLiteral("to the vapour"), int(Homogenizes::Vapour));
    formLayout->addRow(label("toLabel", QStringLiteral("Homogenizes"), form), ui_.to);
    ui_.startLabel = label("startLabel", QStringLiteral("Start"), form);
    ui_.start = field("start", form);
    formLayout->addRow(ui_.startLabel, ui_.start);
    ui_.end = field("end", form);
    formLayout->addRow(label("endLabel", QStringLiteral("End"), form), ui_.end);
    ui_.rangeForm = combo("rangeForm", form);
    ui_.rangeForm->addItem(QStringLiteral("step"));
    ui_.rangeForm->addItem(QStringLiteral("number of points"));
    ui_.step = field("step", form);
    formLayout->addRow(ui_.rangeForm, ui_.step);
    ui_.calculate = button("calculate", QStringLiteral("calculate"), form);
    ui_.calculate->setDefault(true);
    ui_.cancel = button("cancel", QStringLiteral("cancel"), form);
    ui_.cancel->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ui_.calculate);
    buttons->addWidget(ui_.cancel);
    formLayout->addRow(buttons);
    ui_.progress = new QProgressBar(form);
    ui_.progress->setObjectName(QStringLiteral("progress"));
    ui_.progress->hide();
    formLayout->addRow(ui_.progress);
    ui_.message = label("message", QString(), form);
    ui_.message->setWordWrap(true);
    ui_.message->setStyleSheet(QStringLiteral("color: #FF0000"));
    formLayout->addRow(ui_.message);
    ui_.columns = new QListWidget(form);
    ui_.columns->setObjectName(QStringLiteral("columns"));
    ui_.columns->setAccessibleName(QStringLiteral("columns shown"));
    formLayout->addRow(label("columnsLabel", QStringLiteral("Columns"), form));
    formLayout->addRow(ui_.columns);
    outer->addWidget(form);

    // The table and the plot side by side.
    auto* splitter = new QSplitter(Qt::Horizontal, central);
    splitter->setObjectName(QStringLiteral("splitter"));
    model_ = new FluidTableModel(this);
    ui_.table = new QTableView(splitter);
    ui_.table->setObjectName(QStringLiteral("ListBox1"));   // the window's table, for Copy and Save table
    ui_.table->setAccessibleName(QStringLiteral("fluid table"));
    ui_.table->setModel(model_);
    ui_.table->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui_.table->verticalHeader()->setDefaultSectionSize(ui_.table->fontMetrics().height() + 4);
    ui_.table->horizontalHeader()->setDefaultSectionSize(130);

    auto* plotPanel = new QWidget(splitter);
    plotPanel->setObjectName(QStringLiteral("plotPanel"));
    auto* plotLayout = new QVBoxLayout(plotPanel);
    auto* axes = new QHBoxLayout;
    ui_.yColumn = combo("yColumn", plotPanel);
    ui_.xColumn = combo("xColumn", plotPanel);
    ui_.yLog = new QCheckBox(QStringLiteral("log"), plotPanel);
    ui_.yLog->setObjectName(QStringLiteral("yLog"));
    ui_.xLog = new QCheckBox(QStringLiteral("log"), plotPanel);
    ui_.xLog->setObjectName(QStringLiteral("xLog"));
    axes->addWidget(ui_.yColumn);
    axes->addWidget(ui_.yLog);
    axes->addWidget(label("against", QStringLiteral("against"), plotPanel));
    axes->addWidget(ui_.xColumn);
    axes->addWidget(ui_.xLog);
    plotLayout->addLayout(axes);
    chart_ = new QChart;
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->legend()->setAlignment(Qt::AlignBottom);
    chartView_ = new QChartView(chart_, plotPanel);
    chartView_->setObjectName(QStringLiteral("chart"));
    chartView_->setAccessibleName(QStringLiteral("plot of the table"));
    chartView_->setMinimumSize(360, 280);
    chartView_->setRenderHint(QPainter::Antialiasing);
    plotLayout->addWidget(chartView_, 1);
    auto* out = new QHBoxLayout;
    ui_.keep = button("keepInPlot", QStringLiteral("Keep in plot"), plotPanel);
    ui_.clearPlot = button("clearPlot", QStringLiteral("Clear plot"), plotPanel);
    ui_.saveTable = button("saveTable", QStringLiteral("Save table as CSV\u2026"), plotPanel);
    ui_.savePicture = button("savePicture", QStringLiteral("Save picture\u2026"), plotPanel);
    for (QPushButton* b : {ui_.keep, ui_.clearPlot, ui_.saveTable, ui_.savePicture})
        out->addWidget(b);
    plotLayout->addLayout(out);
    splitter->addWidget(ui_.table);
    splitter->addWidget(plotPanel);
    outer->addWidget(splitter, 1);

    ui_.poll = new QTimer(this);
    ui_.poll->setObjectName(QStringLiteral("progressTimer"));
    ui_.poll->setInterval(100);
    connect(ui_.poll, &QTimer::timeout, this, [this] {
        if (done_ && runningRows_ > 0)
            ui_.progress->setValue(int(1000.0 * double(done_->load()) / double(runningRows_)));
    });

    connect(ui_.kind, &QComboBox::currentIndexChanged, this, &FluidTables::kind_Changed);
    connect(ui_.variable, &QComboBox::currentIndexChanged, this, [this] {
        ui_.to->setEnabled(ui_.variable->currentData().toInt() == ThChoice);
        followPressureFields();
    });
    connect(ui_.rangeForm, &QComboBox::currentIndexChanged, this, &FluidTables::followPressureFields);
    connect(Kit::settingsNotifier(), &Kit::SettingsNotifier::changed, this, &FluidTables::unitsChanged);
    connect(ui_.calculate, &QPushButton::clicked, this, &FluidTables::calculate_Action);
    for (QLineEdit* f : {ui_.fixed, ui_.start, ui_.end, ui_.step})
        connect(f, &QLineEdit::returnPressed, this, &FluidTables::calculate_Action);
    connect(ui_.cancel, &QPushButton::clicked, this, &FluidTables::cancel_Action);
    connect(ui_.saveTable, &QPushButton::clicked, this, &FluidTables::saveTable_Action);
    connect(ui_.savePicture, &QPushButton::clicked, this, &FluidTables::savePicture_Action);
    connect(ui_.keep, &QPushButton::clicked, this, &FluidTables::keep_Action);
    connect(ui_.clearPlot, &QPushButton::clicked, this, &FluidTables::clearPlot_Action);
    connect(ui_.columns, &QListWidget::itemChanged, this, &FluidTables::columns_Changed);
    for (QComboBox* c : {ui_.xColumn, ui_.yColumn})
        connect(c, &QComboBox::currentIndexChanged, this, &FluidTables::replot);
    for (QCheckBox* c : {ui_.xLog, ui_.yLog})
        connect(c, &QCheckBox::toggled, this, &FluidTables::replot);

    kind_Changed();
    resize(1200, 700);
}

FluidTables::~FluidTables()
{
    stopRunning();
}

void FluidTables::kind_Changed()
{
    const auto kind = TableKind(ui_.kind->currentIndex());
    const bool saturation = kind == TableKind::SaturationByTemperature || kind == TableKind::SaturationByPressure;
    ui_.variable->blockSignals(true);
    ui_.variable->clear();
    if (kind == TableKind::State || kind == TableKind::Isotherm)
        ui_.variable->addItem(QStringLiteral("P (%1)").arg(Kit::pressureUnitText()), int(Variable::PressureMPa));
    if (kind == TableKind::State || kind == TableKind::Isotherm || kind == TableKind::Isochore) {
        ui_.variable->addItem(QStringLiteral("V (cm\u00b3/mol)"), int(Variable::VolumeCm3Mol));
        ui_.variable->addItem(QStringLiteral("\u03c1 (kg/m\u00b3)"), int(Variable::DensityKgM3));
        ui_.variable->addItem(QStringLiteral("\u03c1 (g/cm\u00b3)"), int(Variable::DensityGCm3));
    }
    if (kind == TableKind::Isochore)
        ui_.variable->addItem(QStringLiteral("Th, homogenization temperature"), ThChoice);
    ui_.variable->blockSignals(false);
    ui_.variable->setEnabled(ui_.variable->count() > 0);
    ui_.to->setEnabled(ui_.variable->currentData().toInt() == ThChoice);
    ui_.fixed->setEnabled(!saturation);
    ui_.fixedLabel->setText(kind == TableKind::Isobar ? QStringLiteral("P (%1)").arg(Kit::pressureUnitText())
                            : kind == TableKind::Isochore ? QStringLiteral("fixed V, \u03c1 or Th")
                            : saturation ? QStringLiteral("fixed: none")
                                         : QStringLiteral("T"));
    const bool single = kind == TableKind::State;
    ui_.startLabel->setText(single ? QStringLiteral("Given value") : QStringLiteral("Start"));
    ui_.end->setEnabled(!single);
    ui_.step->setEnabled(!single);
    ui_.rangeForm->setEnabled(!single);
    followPressureFields();
}

// The fields where a pressure is typed, in the unit of the settings, follow
// a change of the unit.
void FluidTables::followPressureFields()
{
    const TableKind kind = TableKind(ui_.kind->currentIndex());
    const bool rangeOfPressure = kind == TableKind::SaturationByPressure
                                 || ((kind == TableKind::State || kind == TableKind::Isotherm)
                                     && ui_.variable->currentData().toInt() == int(Variable::PressureMPa));
    Kit::typePressureIn(ui_.fixed, kind == TableKind::Isobar);
    Kit::typePressureIn(ui_.start, rangeOfPressure);
    Kit::typePressureIn(ui_.end, rangeOfPressure);
    Kit::typePressureIn(ui_.step, rangeOfPressure && ui_.rangeForm->currentIndex() == 0);
}

// Headings, cells, axes and the names of the choices in new units.
void FluidTables::unitsChanged()
{
    model_->unitsChanged();
    if (const TableRows* t = model_->table()) {
        const std::vector<TableColumn> all = TableColumns(t->request().kind);
        for (int i = 0; i < ui_.columns->count() && i < int(all.size()); ++i)
            ui_.columns->item(i)->setText(headingOf(all[std::size_t(i)]));
        fillAxisChoices();
        replot();
    }
    const int p = ui_.variable->findData(int(Variable::PressureMPa));
    if (p >= 0)
        ui_.variable->setItemText(p, QStringLiteral("P (%1)").arg(Kit::pressureUnitText()));
    if (TableKind(ui_.kind->currentIndex()) == TableKind::Isobar)
        ui_.fixedLabel->setText(QStringLiteral("P (%1)").arg(Kit::pressureUnitText()));
}

TableRequest FluidTables::request() const
{
    TableRequest r;
    r.kind = TableKind(ui_.kind->currentIndex());
    const auto temperature = Variable(ui_.temperatureUnit->currentData().toInt());
    const int chosen = ui_.variable->currentData().toInt();
    r.fixed = Kit::readNumber(ui_.fixed);
    switch (r.kind) {
    case TableKind::State:
    case TableKind::Isotherm:
        r.fixedVariable = temperature;
        r.rangeVariable = Variable(chosen);
        break;
    case TableKind::Isobar:
        r.fixedVariable = Variable::PressureMPa;
        r.rangeVariable = temperature;
        break;
    case TableKind::Isochore:
        r.fixedVariable = chosen == ThChoice ? temperature : Variable(chosen);
        r.to = chosen == ThChoice ? Homogenizes(ui_.to->currentData().toInt()) : Homogenizes::Unchosen;
        r.rangeVariable = temperature;
        break;
    case TableKind::SaturationByTemperature:
        r.rangeVariable = temperature;
        break;
    case TableKind::SaturationByPressure:
        r.rangeVariable = Variable::PressureMPa;
        break;
    }
    // An empty field reads as no number at all, not as 0.
    const auto number = [](const QLineEdit* f) { return f->text().trimmed().isEmpty() ? NAN : Kit::readNumber(f); };
    r.range.start = number(ui_.start);
    r.range.end = number(ui_.end);
    if (ui_.rangeForm->currentIndex() == 1) {
        const double n = number(ui_.step);
        r.range.points = n >= 1 && n <= double(TableMaxRows + 1) && n == std::floor(n) ? std::int64_t(n) : -1;
    } else {
        r.range.step = number(ui_.step);
    }
    // Pressures are typed in the unit of the settings and computed in MPa.
    const PressureUnit unit = Kit::settings().pressure;
    if (r.fixedVariable == Variable::PressureMPa && (r.kind == TableKind::Isobar))
        r.fixed = PressureFrom(unit, r.fixed);
    if (r.rangeVariable == Variable::PressureMPa) {
        r.range.start = PressureFrom(unit, r.range.start);
        r.range.end = PressureFrom(unit, r.range.end);
        if (r.range.points <= 0)
            r.range.step = PressureFrom(unit, r.range.step);
    }
    return r;
}

void FluidTables::calculate_Action()
{
    stopRunning();
    const TableRequest r = request();
    const TableFault fault = CheckTable(r);
    if (fault != TableFault::None) {
        ui_.message->setText(QString::fromUtf8(TableFaultWords(fault)));
        return;
    }
    ui_.message->clear();
    auto table = std::make_shared<TableRows>(r);
    if (table->totalRows() <= ForegroundRows) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        table->computeAll();
        QApplication::restoreOverrideCursor();
        showTable(std::move(table));
        return;
    }
    // A long table: on a worker, with a progress bar and a cancel button.
    const unsigned id = ++runId_;
    done_ = std::make_shared<std::atomic<std::int64_t>>(0);
    runningRows_ = table->totalRows();
    ui_.progress->setRange(0, 1000);
    ui_.progress->setValue(0);
    ui_.progress->show();
    ui_.cancel->show();
    ui_.poll->start();
    auto done = done_;
    running_ = CoexistenceRunner::start(
        this, [table, done](const std::atomic<bool>& stop) { table->computeAll(0, &stop, done.get()); },
        [this, table, id] {
            if (id != runId_)
                return;   // cancelled, or a newer table is wanted
            running_.reset();
            ui_.poll->stop();
            ui_.progress->hide();
            ui_.cancel->hide();
            showTable(table);
        });
}

void FluidTables::stopRunning()
{
    ++runId_;
    if (running_)
        running_->store(true);
    running_.reset();
    if (ui_.poll)
        ui_.poll->stop();
    ui_.progress->hide();
    ui_.cancel->hide();
}

void FluidTables::cancel_Action()
{
    stopRunning();
    ui_.message->setText(QStringLiteral("cancelled"));
}

QString FluidTables::nameOf(const TableRows& table) const
{
    const TableRequest& r = table.request();
    QString fixed;
    if (r.kind == TableKind::Isochore && IsTemperature(r.fixedVariable))
        fixed = QStringLiteral("Th = %1").arg(Kit::numberText(r.fixed));
    else if (r.kind != TableKind::SaturationByTemperature && r.kind != TableKind::SaturationByPressure)
        fixed = QStringLiteral("%1 = %2").arg(utf8(ColumnSymbol({r.fixedVariable == Variable::PressureMPa ? Quantity::Pressure
                                                                 : IsTemperature(r.fixedVariable)          ? Quantity::TemperatureK
                                                                 : r.fixedVariable == Variable::VolumeCm3Mol ? Quantity::Volume
                                                                                                             : Quantity::DensityKgM3})),
                                              Kit::numberText(r.fixedVariable == Variable::PressureMPa
                                                                  ? PressureIn(Kit::settings().pressure, r.fixed)
                                                                  : r.fixed));
    static const char* const kinds[] = {"state", "isotherm", "isobar", "isochore", "saturation", "saturation"};
    QString unit;
    switch (r.fixedVariable) {
    case Variable::TemperatureK: unit = QStringLiteral(" K"); break;
    case Variable::TemperatureC: unit = QStringLiteral(" \u00b0C"); break;
    case Variable::PressureMPa: unit = QStringLiteral(" ") + Kit::pressureUnitText(); break;
    case Variable::VolumeCm3Mol: unit = QStringLiteral(" cm\u00b3/mol"); break;
    case Variable::DensityKgM3: unit = QStringLiteral(" kg/m\u00b3"); break;
    case Variable::DensityGCm3: unit = QStringLiteral(" g/cm\u00b3"); break;
    }
    return fixed.isEmpty() ? QString::fromLatin1(kinds[int(r.kind)])
                           : QString::fromLatin1(kinds[int(r.kind)]) + QStringLiteral(" ") + fixed + unit;
}

void FluidTables::showTable(std::shared_ptr<const TableRows> table)
{
    const std::vector<TableColumn> all = TableColumns(table->request().kind);
    // The columns' choice carries over between tables of one kind.
    const bool sameKind = model_->table() && model_->table()->request().kind == table->request().kind;
    std::vector<bool> on(all.size(), true);
    if (sameKind)
        for (int i = 0; i < ui_.columns->count(); ++i)
            on[std::size_t(i)] = ui_.columns->item(i)->checkState() == Qt::Checked;
    ui_.columns->blockSignals(true);
    ui_.columns->clear();
    std::vector<TableColumn> shown;
    for (std::size_t i = 0; i < all.size(); ++i) {
        auto* item = new QListWidgetItem(headingOf(all[i]), ui_.columns);
        item->setData(Qt::UserRole, utf8(ColumnName(all[i])));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(on[i] ? Qt::Checked : Qt::Unchecked);
        if (on[i])
            shown.push_back(all[i]);
    }
    ui_.columns->blockSignals(false);
    setProperty("tableFileName", QStringLiteral("fluid-table.csv"));
    model_->setTable(std::move(table), std::move(shown));
    fillAxisChoices();
    replot();
}

void FluidTables::columns_Changed()
{
    if (!model_->table())
        return;
    const std::vector<TableColumn> all = TableColumns(model_->table()->request().kind);
    std::vector<TableColumn> shown;
    for (int i = 0; i < ui_.columns->count() && i < int(all.size()); ++i)
        if (ui_.columns->item(i)->checkState() == Qt::Checked)
            shown.push_back(all[std::size_t(i)]);
    model_->setColumns(std::move(shown));
}

void FluidTables::fillAxisChoices()
{
    const TableRows* t = model_->table();
    if (!t)
        return;
    const TableKind kind = t->request().kind;
    const std::vector<TableColumn> all = TableColumns(kind);
    const QString oldX = ui_.xColumn->currentData().toString();
    const QString oldY = ui_.yColumn->currentData().toString();
    for (QComboBox* c : {ui_.xColumn, ui_.yColumn}) {
        c->blockSignals(true);
        c->clear();
        for (const TableColumn& col : all)
            if (IsNumberColumn(col))
                c->addItem(headingOf(col), utf8(ColumnName(col)));
    }
    // The range's variable across, the density up, unless chosen before.
    const Variable v = t->request().rangeVariable;
    QString x = v == Variable::PressureMPa ? QStringLiteral("P_MPa")
                : v == Variable::TemperatureK ? QStringLiteral("T_K")
                : v == Variable::TemperatureC ? QStringLiteral("T_C")
                : v == Variable::VolumeCm3Mol ? QStringLiteral("V_cm3_mol")
                                              : QStringLiteral("rho_kg_m3");
    QString y = kind == TableKind::SaturationByTemperature || kind == TableKind::SaturationByPressure
                    ? QStringLiteral("rhoL_kg_m3")
                    : (x == QStringLiteral("rho_kg_m3") || x == QStringLiteral("V_cm3_mol") ? QStringLiteral("P_MPa")
                                                                                              : QStringLiteral("rho_kg_m3"));
    if (ui_.xColumn->findData(oldX) >= 0 && !oldX.isEmpty())
        x = oldX;
    if (ui_.yColumn->findData(oldY) >= 0 && !oldY.isEmpty())
        y = oldY;
    ui_.xColumn->setCurrentIndex(std::max(0, ui_.xColumn->findData(x)));
    ui_.yColumn->setCurrentIndex(std::max(0, ui_.yColumn->findData(y)));
    ui_.xColumn->blockSignals(false);
    ui_.yColumn->blockSignals(false);
}

namespace {

// A plot's points are thinned on a grid of this many cells each way over
// the tables' range: a point less than a cell, across and up, from the one
// kept before it is left out.  A cell is half a pixel of a plot 2000 pixels
// across: drawn, the line is the same.
constexpr double PlotGrid = 4000;

// The length of a range on an axis, in its scale (decades on a log axis);
// infinite for none, so that the axis does not count.
double span(double lo, double hi, bool log)
{
    const double d = log ? std::log10(hi) - std::log10(lo) : hi - lo;
    return std::isfinite(d) && d > 0 ? d : INFINITY;
}

// Leaves out the points less than a grid cell (xScale, yScale: cells per
// unit of the axis's scale), across and up, from the point kept before them;
// the first and the last are kept.  `rows` follows the points.
void leaveOutCloserThanAPixel(QList<QPointF>& points, std::vector<std::int64_t>& rows, double xScale, double yScale,
                              bool xLog, bool yLog)
{
    const auto X = [&](double x) { return (xLog ? std::log10(x) : x) * xScale; };
    const auto Y = [&](double y) { return (yLog ? std::log10(y) : y) * yScale; };
    const qsizetype n = points.size();
    if (n < 3)
        return;
    qsizetype kept = 1;
    double lastX = X(points[0].x()), lastY = Y(points[0].y());
    for (qsizetype i = 1; i < n; ++i) {
        const double x = X(points[i].x()), y = Y(points[i].y());
        if (i == n - 1 || std::abs(x - lastX) >= 1.0 || std::abs(y - lastY) >= 1.0) {
            points[kept] = points[i];
            rows[std::size_t(kept)] = rows[std::size_t(i)];
            ++kept;
            lastX = x, lastY = y;
        }
    }
    points.resize(kept);
    rows.resize(std::size_t(kept));
}

// The column a kind of table calls by a name, if it has one.
bool columnNamed(TableKind kind, const QString& name, TableColumn& out)
{
    for (const TableColumn& c : TableColumns(kind))
        if (utf8(ColumnName(c)) == name) {
            out = c;
            return true;
        }
    return false;
}

} // namespace

void FluidTables::replot()
{
    chart_->removeAllSeries();
    for (QAbstractAxis* a : chart_->axes())
        chart_->removeAxis(a);
    current_ = nullptr;
    currentRows_.clear();
    const QString xName = ui_.xColumn->currentData().toString();
    const QString yName = ui_.yColumn->currentData().toString();
    if (!model_->table() || xName.isEmpty() || yName.isEmpty())
        return;
    const bool xLog = ui_.xLog->isChecked(), yLog = ui_.yLog->isChecked();
    const auto plottable = [&](double x, double y) {
        return std::isfinite(x) && std::isfinite(y) && (!xLog || x > 0) && (!yLog || y > 0);
    };
    QAbstractAxis* axisX = nullptr;
    QAbstractAxis* axisY = nullptr;
    if (xLog) {
        auto* a = new QLogValueAxis;
        a->setLabelFormat(QStringLiteral("%g"));
        a->setMinorTickCount(-1);
        axisX = a;
    } else {
        axisX = new QValueAxis;
    }
    if (yLog) {
        auto* a = new QLogValueAxis;
        a->setLabelFormat(QStringLiteral("%g"));
        a->setMinorTickCount(-1);
        axisY = a;
    } else {
        axisY = new QValueAxis;
    }
    axisX->setTitleText(ui_.xColumn->currentText());
    axisY->setTitleText(ui_.yColumn->currentText());
    chart_->addAxis(axisX, Qt::AlignBottom);
    chart_->addAxis(axisY, Qt::AlignLeft);
    double xMin = INFINITY, xMax = -INFINITY, yMin = INFINITY, yMax = -INFINITY;
    const auto widen = [&](double x, double y) {
        xMin = std::min(xMin, x), xMax = std::max(xMax, x), yMin = std::min(yMin, y), yMax = std::max(yMax, y);
    };
    const auto attach = [&](QXYSeries* s) {
        chart_->addSeries(s);
        s->attachAxis(axisX);
        s->attachAxis(axisY);
    };

    // The tables: those kept, then the one on show, each read at most
    // MaxPlottedPoints rows (a longer one evenly thinned).
    struct Line {
        QString name;
        bool single = false;
        QList<QPointF> points;
        std::vector<std::int64_t> rows;   // the row of each point
    };
    std::vector<Line> lines;
    const TableUnits u = units();
    const auto read = [&](const TableRows& t, const QString& name) {
        TableColumn cx, cy;
        if (!columnNamed(t.request().kind, xName, cx) || !columnNamed(t.request().kind, yName, cy))
            return false;
        Line& line = lines.emplace_back();
        line.name = name;
        line.single = t.size() == 1;
        const std::int64_t n = t.size();
        const std::int64_t stride = std::max<std::int64_t>(1, (n + MaxPlottedPoints - 2) / (MaxPlottedPoints - 1));
        line.points.reserve(qsizetype(std::min(n, MaxPlottedPoints + 1)));
        line.rows.reserve(std::size_t(std::min(n, MaxPlottedPoints + 1)));
        for (std::int64_t r = 0; r < n; r = (r + stride < n || r == n - 1) ? r + stride : n - 1) {
            const double x = InUnits(cx, u, t.value(r, cx)), y = InUnits(cy, u, t.value(r, cy));
            if (plottable(x, y)) {
                line.points.append(QPointF(x, y));
                line.rows.push_back(r);
                widen(x, y);
            }
            if (r == n - 1)
                break;
        }
        return true;
    };
    for (const Plotted& p : kept_)
        read(*p.table, p.name);
    const bool shownRead = read(*model_->table(), nameOf(*model_->table()));
    // Drawn, a line's points closer than a fraction of a pixel to the one
    // before are the same picture: they are left out.
    const double xScale = PlotGrid / span(xMin, xMax, xLog), yScale = PlotGrid / span(yMin, yMax, yLog);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Line& line = lines[i];
        leaveOutCloserThanAPixel(line.points, line.rows, xScale, yScale, xLog, yLog);
        QXYSeries* s = line.single ? static_cast<QXYSeries*>(new QScatterSeries) : new QLineSeries;
        s->setName(line.name);
        s->replace(line.points);
        attach(s);
        if (shownRead && i + 1 == lines.size()) {
            current_ = s;
            currentRows_ = std::move(line.rows);
        }
    }
    if (current_)
        connect(current_, &QXYSeries::clicked, this, &FluidTables::pointClicked);

    // The liquid-vapour curve and the critical point, where both axes are
    // quantities of the state.
    TableColumn cx, cy;
    const TableKind kind = model_->table()->request().kind;
    if (columnNamed(kind, xName, cx) && columnNamed(kind, yName, cy) && isStateQuantity(cx.quantity)
        && isStateQuantity(cy.quantity) && xMin <= xMax) {
        auto* curve = new QLineSeries;
        curve->setName(QStringLiteral("liquid-vapour curve"));
        curve->setPen(QPen(QColor("#808080"), 1.5, Qt::DashLine));
        // The curve is the same for every plot: solved once.
        static const std::vector<CurvePoint> points = LiquidVapourCurve();
        QList<QPointF> line;
        const bool oneBranch = (cx.quantity == Quantity::Pressure || cx.quantity == Quantity::TemperatureK || cx.quantity == Quantity::TemperatureC)
                               && (cy.quantity == Quantity::Pressure || cy.quantity == Quantity::TemperatureK || cy.quantity == Quantity::TemperatureC);
        for (const CurvePoint& p : points) {
            const double x = curveValue(cx.quantity, p.T, p.P, p.VLiquid), y = curveValue(cy.quantity, p.T, p.P, p.VLiquid);
            if (plottable(x, y))
                line.append(QPointF(x, y));
        }
        if (!oneBranch)
            for (auto it = points.rbegin(); it != points.rend(); ++it) {
                const double x = curveValue(cx.quantity, it->T, it->P, it->VVapour), y = curveValue(cy.quantity, it->T, it->P, it->VVapour);
                if (plottable(x, y))
                    line.append(QPointF(x, y));
            }
        curve->replace(line);
        attach(curve);
        auto* critical = new QScatterSeries;
        critical->setName(QStringLiteral("critical point"));
        critical->setMarkerSize(9);
        const double x = curveValue(cx.quantity, CriticalTemperature, CriticalPressure, CriticalVolume);
        const double y = curveValue(cy.quantity, CriticalTemperature, CriticalPressure, CriticalVolume);
        if (plottable(x, y))
            critical->append(x, y);
        attach(critical);
    }
    // The axes over the tables (the curve may run beyond them).
    if (xMin <= xMax) {
        const auto pad = [](double& lo, double& hi, bool log) {
            if (log) {
                lo /= 1.2, hi *= 1.2;
            } else {
                const double d = hi > lo ? 0.04 * (hi - lo) : std::max(1e-9, 0.05 * std::abs(lo));
                lo -= d, hi += d;
            }
        };
        pad(xMin, xMax, xLog);
        pad(yMin, yMax, yLog);
        axisX->setRange(xMin, xMax);
        axisY->setRange(yMin, yMax);
    }
}

void FluidTables::pointClicked(const QPointF& point)
{
    if (!current_ || currentRows_.empty())
        return;
    // The nearest point on the screen.
    const QPointF at = chart_->mapToPosition(point, current_);
    std::size_t best = 0;
    double bestDistance = INFINITY;
    const QList<QPointF> points = current_->points();
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QPointF p = chart_->mapToPosition(points[i], current_);
        const double d = std::hypot(p.x() - at.x(), p.y() - at.y());
        if (d < bestDistance)
            bestDistance = d, best = std::size_t(i);
    }
    const int row = int(currentRows_[best]);
    ui_.table->selectRow(row);
    ui_.table->scrollTo(model_->index(row, 0));
}

void FluidTables::keep_Action()
{
    // The rows are shared, not copied: a table is never changed once shown.
    if (model_->table())
        kept_.push_back({model_->sharedTable(), nameOf(*model_->table())});
    replot();
}

void FluidTables::clearPlot_Action()
{
    kept_.clear();
    replot();
}

void FluidTables::saveTable_Action()
{
    if (!model_->table())
        return;
    Kit::saveTableWithDialog(this);
}

bool FluidTables::savePicture(const QString& path)
{
    return Kit::saveViewPicture(chartView_, path, Title);
}

void FluidTables::savePicture_Action()
{
    const QString title = QStringLiteral("Save picture");
    QString path = QFileDialog::getSaveFileName(this, title, QDir::current().filePath(QStringLiteral("fluid-table.png")),
                                                QStringLiteral("PNG picture (*.png);;SVG picture (*.svg)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".png");
    if (!savePicture(path))
        QMessageBox::warning(this, title, QStringLiteral("The picture could not be saved in\n%1").arg(QDir::toNativeSeparators(path)));
}

void FluidTables::addViewMenu(QMenu* menu, QMainWindow*)
{
    QAction* open = menu->addAction(QStringLiteral("Fluid &tables"));
    open->setObjectName(QStringLiteral("ViewFluidTables"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    QObject::connect(open, &QAction::triggered, open, [] { Kit::open<FluidTables>(); });
}

namespace Open {
void FluidTables()
{
    Kit::open<::FluidTables>();
}
} // namespace Open
