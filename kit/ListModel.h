// The rows of the windows' list boxes, held as numbers where they are
// numbers.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <vector>

namespace Kit {

// The rows of a list box.  A table of numbers (the isochore, the analysis
// lists) is held as numbers, `columns` doubles a row, and a cell's text is
// made only when the view asks for it, for the rows on screen: a million
// rows cost 16 MB.  Rows of text are kept as strings; they come before the
// rows of numbers.
class TextListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TextListModel(int columns, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void removeAllRows();
    void setHeading(int column, const QString& text);
    QString heading(int column) const;
    void addRow(const QStringList& cells);
    void addRows(QVector<QStringList> rows);   // one model reset for a whole block
    void setCell(int row, int column, const QString& text);
    QString cell(int row, int column) const;   // the full text of the cell

    // Appends rows of numbers given row by row (a multiple of the column
    // count; a last incomplete row is dropped), in one model reset.
    void addNumberRows(std::vector<double> values);
    // The number of a cell in a row of numbers; NaN in a row of text.
    double number(int row, int column) const;

    // What a column of numbers holds, for its one form (NumberText.h):
    // the largest and smallest nonzero magnitudes, whether any value is
    // negative, whether fixed notation suits every value, the most decimals
    // and significant digits the rows' shortest texts have.  Computed once
    // per change of the rows.
    struct ColumnNumbers {
        std::size_t count = 0;
        double largest = 0.0, smallest = 0.0;
        bool negative = false;
        bool allFixed = true;
        int decimals = 0;
        int digits = 1;
        // Takes a value in (a non-finite one is left out).
        void add(double x);
    };
    const ColumnNumbers& columnNumbers(int column) const;

    // The names of the columns in a saved CSV file: the batch tool's
    // (T_C, P_MPa, ...) where set, else the headings; and columns of one
    // value for every row that the file adds after them (the molar volume
    // of an isochore).
    void setDataName(int column, const QString& name);
    QString dataName(int column) const;
    void setConstantColumns(QList<QPair<QString, QString>> columns) { constants_ = std::move(columns); }
    const QList<QPair<QString, QString>>& constantColumns() const { return constants_; }

    // A list of another number of columns (emptied).
    void setColumnCount(int columns);
    // A column of numbers that stand for words (a code per row): its cells
    // show `words(number)`.
    using Words = QString (*)(double);
    void setColumnWords(int column, Words words);
    // A column of pressures (held in MPa) or of pressure differences shown,
    // copied and saved in the pressure unit of the settings; its heading and
    // name have "%1" where the unit goes ("Pressure (%1)", "P_%1").  It
    // follows a change of the unit.
    void setPressureColumn(int column, const QString& heading, const QString& name);

private:
    int textRows() const { return int(rows_.size()); }

    int columns_;
    double shownNumber(std::size_t at) const;
    QVector<Words> words_;
    QVector<bool> pressures_;
    bool followsUnits_ = false;
    QStringList dataNames_;
    QList<QPair<QString, QString>> constants_;
    mutable QVector<ColumnNumbers> columnNumbers_;
    mutable QVector<bool> columnNumbersKnown_;
    QStringList headings_;
    QVector<QStringList> rows_;
    std::vector<double> numbers_;
};

} // namespace Kit
