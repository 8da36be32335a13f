#include "ListModel.h"

#include "NumberForm.h"
#include "NumberText.h"
#include "Settings.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Kit {

TextListModel::TextListModel(int columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(columns), headings_(columns)
{
}

int TextListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : textRows() + int(numbers_.size() / std::size_t(columns_));
}

int TextListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns_;
}

QVariant TextListModel::data(const QModelIndex& index, int role) const
{
    if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) || !index.isValid())
        return {};
    return cell(index.row(), index.column());   // the tool tip keeps the full text of a shortened number
}

QVariant TextListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns_)
        return heading(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void TextListModel::removeAllRows()
{
    beginResetModel();
    rows_.clear();
    numbers_.clear();
    numbers_.shrink_to_fit();   // a million rows give their memory back
    columnNumbersKnown_.clear();
    endResetModel();
}

void TextListModel::setHeading(int column, const QString& text)
{
    if (column < 0 || column >= columns_)
        return;
    headings_[column] = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void TextListModel::addRow(const QStringList& cells)
{
    const int row = textRows();
    beginInsertRows({}, row, row);
    rows_.push_back(cells);
    endInsertRows();
}

void TextListModel::addRows(QVector<QStringList> rows)
{
    if (rows.isEmpty())
        return;
    beginResetModel();
    if (rows_.isEmpty())
        rows_ = std::move(rows);
    else
        rows_ += rows;
    endResetModel();
}

void TextListModel::addNumberRows(std::vector<double> values)
{
    values.resize(values.size() - values.size() % std::size_t(columns_));
    if (values.empty())
        return;
    beginResetModel();
    if (numbers_.empty())
        numbers_ = std::move(values);
    else
        numbers_.insert(numbers_.end(), values.begin(), values.end());
    columnNumbersKnown_.clear();
    endResetModel();
}

const TextListModel::ColumnNumbers& TextListModel::columnNumbers(int column) const
{
    static const ColumnNumbers none;
    if (column < 0 || column >= columns_)
        return none;
    if (columnNumbers_.size() != columns_) {
        columnNumbers_.resize(columns_);
        columnNumbersKnown_.clear();
    }
    if (columnNumbersKnown_.size() != columns_)
        columnNumbersKnown_.fill(false, columns_);
    ColumnNumbers& n = columnNumbers_[column];
    if (columnNumbersKnown_[column])
        return n;
    n = {};
    const std::size_t stride = std::size_t(columns_);
    for (std::size_t i = std::size_t(column); i < numbers_.size(); i += stride)
        n.add(shownNumber(i));
    columnNumbersKnown_[column] = true;
    return n;
}

void TextListModel::ColumnNumbers::add(double x)
{
    if (!std::isfinite(x))
        return;
    ++count;
    const double a = std::fabs(x);
    largest = std::max(largest, a);
    if (a > 0 && (smallest == 0 || a < smallest))
        smallest = a;
    negative = negative || x < 0;
    if (!Procedures::FixedSuits(x))
        allFixed = false;
    const int d = Procedures::SignificantDigits(x);
    digits = std::max(digits, d);
    decimals = std::max(decimals, std::max(0, d - (Procedures::DecimalExponent(x) + 1)));
}

double TextListModel::number(int row, int column) const
{
    const int r = row - textRows();
    if (r < 0 || r >= rowCount() - textRows() || column < 0 || column >= columns_)
        return std::nan("");
    return shownNumber(std::size_t(r) * std::size_t(columns_) + std::size_t(column));
}

double TextListModel::shownNumber(std::size_t at) const
{
    const double x = numbers_[at];
    const int column = int(at % std::size_t(columns_));
    return column < pressures_.size() && pressures_[column] ? Procedures::PressureIn(settings().pressure, x) : x;
}

void TextListModel::setPressureColumn(int column, const QString& heading, const QString& name)
{
    if (column < 0 || column >= columns_)
        return;
    if (pressures_.size() < columns_)
        pressures_.resize(columns_);
    if (!std::exchange(followsUnits_, true)) {
        connect(settingsNotifier(), &SettingsNotifier::changed, this, [this] {
            columnNumbersKnown_.clear();
            emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
            if (rowCount() > 0)
                emit dataChanged(index(0, 0), index(rowCount() - 1, columns_ - 1));
        });
    }
    pressures_[column] = true;
    setHeading(column, heading);
    setDataName(column, name);
}

void TextListModel::setCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= textRows() || column < 0 || column >= columns_)
        return;
    QStringList& cells = rows_[row];
    while (cells.size() <= column)
        cells.append(QString());
    cells[column] = text;
    emit dataChanged(index(row, column), index(row, column));
}

void TextListModel::setColumnCount(int columns)
{
    beginResetModel();
    columnNumbersKnown_.clear();
    rows_.clear();
    numbers_.clear();
    columns_ = columns;
    headings_.resize(columns);
    words_.fill(nullptr, columns);
    pressures_.fill(false, columns);
    endResetModel();
}

void TextListModel::setDataName(int column, const QString& name)
{
    if (column < 0 || column >= columns_)
        return;
    while (dataNames_.size() < columns_)
        dataNames_.append(QString());
    dataNames_[column] = name;
}

QString TextListModel::heading(int column) const
{
    const QString text = headings_.value(column);
    return column < pressures_.size() && pressures_[column]
               ? text.arg(QString::fromUtf8(Procedures::UnitSymbol(settings().pressure)))
               : text;
}

QString TextListModel::dataName(int column) const
{
    const QString name = dataNames_.value(column);
    if (name.isEmpty())
        return heading(column);
    return column < pressures_.size() && pressures_[column]
               ? name.arg(QString::fromUtf8(Procedures::ColumnEnding(settings().pressure)))
               : name;
}

void TextListModel::setColumnWords(int column, Words words)
{
    if (column < 0 || column >= columns_)
        return;
    if (words_.size() < columns_)
        words_.resize(columns_);
    words_[column] = words;
}

QString TextListModel::cell(int row, int column) const
{
    if (row >= textRows()) {
        if (!(row < rowCount() && column >= 0 && column < columns_))
            return {};
        if (column < words_.size() && words_[column])
            return words_[column](number(row, column));
        return settingsNumberText(number(row, column));
    }
    if (row < 0)
        return {};
    const QStringList& cells = rows_[row];
    return column >= 0 && column < cells.size() ? cells[column] : QString();
}

} // namespace Kit
