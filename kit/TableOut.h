// Tables out of the list boxes: the selected rows to the clipboard as
// tab-separated text, the whole table to a CSV file.  Both carry a header
// line with the column headings and every number in its full round-trip
// text, so that a spreadsheet gets the very doubles the program computed.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class QAbstractItemView;
class QMainWindow;
class QWidget;

namespace Kit {

class TextListModel;

// A table model that makes its own texts (the fluid tables, which hold
// their rows in the procedures): the clipboard's and the CSV file's.
class TableTexts {
public:
    virtual ~TableTexts() = default;
    virtual QString tabSeparatedRows(const QList<int>& rows) const = 0;
    // The CSV text handed to `write` a block at a time, so that a long
    // table is never held whole as text; false as soon as a write fails.
    using BlockWriter = std::function<bool(const QByteArray& block)>;
    virtual bool writeCsv(const BlockWriter& write) const = 0;
    // The whole CSV text at once.
    QByteArray csvText() const;
};

// The rows given (in that order) as lines of tab-separated cells, after a
// header line of the headings; every line ends with "\n".
QString tabSeparated(const TextListModel& table, const QList<int>& rows);

// The whole table as CSV: a header line, then one line per row, the cells
// separated by commas, quoted where they hold a comma, a quote or a line
// break; lines end with "\r\n"; UTF-8.
QByteArray commaSeparated(const TextListModel& table);

// Writes the table as CSV to `path`, in full or not at all: a file of that
// name is replaced only when every byte has reached the disk.  False, with
// the reason in `error` when given, when it could not be written.
bool saveTableAsCsv(const TextListModel& table, const QString& path, QString* error = nullptr);
// The same for a table that makes its own text, streamed a block at a time.
bool saveTableAsCsv(const TableTexts& table, const QString& path, QString* error = nullptr);

// The selected rows of a list box, in table order.
QList<int> selectedRows(const QAbstractItemView* view);

// Puts the selected rows of a list box of numbers on the clipboard as
// tab-separated text; false (clipboard untouched) when none is selected.
bool copySelectedRows(const QAbstractItemView* view);

// The table of a window (its list box "ListBox1"), or null.
QAbstractItemView* tableOf(const QWidget* window);
bool hasTableRows(const QWidget* window);

// File, "Save table as CSV…": asks for a file name (a default name in the
// current folder offered) and writes the window's table there; a failure
// is reported in a message box that names the file and the reason.
void saveTableWithDialog(QMainWindow* window);
// The file name offered for a window's table, in the current folder.
QString defaultTableFileName(const QWidget* window);

} // namespace Kit
