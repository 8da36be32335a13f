#include "TableOut.h"

#include "AtomicFile.h"
#include "WindowKit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>

#include <algorithm>

namespace Kit {

namespace {

const TextListModel* tableModel(const QAbstractItemView* view)
{
    return view ? qobject_cast<const TextListModel*>(view->model()) : nullptr;
}

QString csvField(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

const TableTexts* ownTexts(const QAbstractItemView* view)
{
    return view ? dynamic_cast<const TableTexts*>(view->model()) : nullptr;
}

} // namespace

QString tabSeparated(const TextListModel& table, const QList<int>& rows)
{
    const int columns = table.columnCount();
    QString text;
    text.reserve((rows.size() + 1) * 48);
    for (int c = 0; c < columns; ++c) {
        if (c > 0)
            text += QLatin1Char('\t');
        text += table.heading(c);
    }
    text += QLatin1Char('\n');
    for (int row : rows) {
        for (int c = 0; c < columns; ++c) {
            if (c > 0)
                text += QLatin1Char('\t');
            text += table.cell(row, c);
        }
        text += QLatin1Char('\n');
    }
    return text;
}

QByteArray commaSeparated(const TextListModel& table)
{
    const int columns = table.columnCount();
    const int rows = table.rowCount();
    QString header;
    for (int c = 0; c < columns; ++c) {
        if (c > 0)
            header += QLatin1Char(',');
        header += csvField(table.dataName(c));
    }
    QByteArray constants;
    for (const auto& [name, value] : table.constantColumns()) {
        header += QLatin1Char(',') + csvField(name);
        constants += ',' + csvField(value).toUtf8();
    }
    QByteArray bytes = header.toUtf8() + "\r\n";
    bytes.reserve(bytes.size() + qsizetype(rows) * 48);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (c > 0)
                bytes += ',';
            bytes += csvField(table.cell(r, c)).toUtf8();
        }
        bytes += constants;
        bytes += "\r\n";
    }
    return bytes;
}

bool saveTableAsCsv(const TextListModel& table, const QString& path, QString* error)
{
    return writeFileAtomically(path, commaSeparated(table), error);
}

QList<int> selectedRows(const QAbstractItemView* view)
{
    QList<int> rows;
    if (!view || !view->selectionModel())
        return rows;
    // From the ranges of the selection, not its single indexes: a million
    // selected rows are one range.
    QList<std::pair<int, int>> ranges;
    for (const QItemSelectionRange& range : view->selectionModel()->selection())
        ranges.append({range.top(), range.bottom()});
    std::sort(ranges.begin(), ranges.end());
    int next = 0;
    for (const auto& [top, bottom] : ranges) {
        for (int r = std::max(top, next); r <= bottom; ++r)
            rows.append(r);
        next = std::max(next, bottom + 1);
    }
    return rows;
}

bool copySelectedRows(const QAbstractItemView* view)
{
    if (const TableTexts* texts = ownTexts(view)) {
        const QList<int> rows = selectedRows(view);
        if (rows.isEmpty())
            return false;
        QApplication::clipboard()->setText(texts->tabSeparatedRows(rows));
        return true;
    }
    const TextListModel* table = tableModel(view);
    if (!table)
        return false;
    const QList<int> rows = selectedRows(view);
    if (rows.isEmpty())
        return false;
    QApplication::clipboard()->setText(tabSeparated(*table, rows));
    return true;
}

QAbstractItemView* tableOf(const QWidget* window)
{
    if (!window)
        return nullptr;
    auto* view = window->findChild<QAbstractItemView*>(QStringLiteral("ListBox1"));
    return tableModel(view) || ownTexts(view) ? view : nullptr;
}

bool hasTableRows(const QWidget* window)
{
    const QAbstractItemView* view = tableOf(window);
    return view && view->model()->rowCount() > 0;
}

QString defaultTableFileName(const QWidget* window)
{
    QString name = window ? window->property("tableFileName").toString() : QString();
    if (name.isEmpty())
        name = (window ? window->objectName().toLower() : QStringLiteral("table")) + QStringLiteral(".csv");
    return QDir::current().filePath(name);
}

QByteArray TableTexts::csvText() const
{
    QByteArray out;
    writeCsv([&out](const QByteArray& block) {
        out += block;
        return true;
    });
    return out;
}

bool saveTableAsCsv(const TableTexts& texts, const QString& path, QString* error)
{
    AtomicFile file(path);
    const bool written = file.open() && texts.writeCsv([&file](const QByteArray& block) { return file.write(block); })
                         && file.commit();
    if (!written && error)
        *error = file.errorString();
    return written;
}

void saveTableWithDialog(QMainWindow* window)
{
    const QAbstractItemView* view = tableOf(window);
    if (!view)
        return;
    const QString title = QStringLiteral("Save table as CSV");
    QString path = QFileDialog::getSaveFileName(window, title, defaultTableFileName(window), QStringLiteral("CSV table (*.csv)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    QString error;
    const TableTexts* texts = ownTexts(view);
    const bool existed = QFileInfo::exists(path);
    if (!(texts ? saveTableAsCsv(*texts, path, &error) : saveTableAsCsv(*tableModel(view), path, &error)))
        QMessageBox::warning(window, title,
                             QStringLiteral("The table could not be saved in\n%1\n\n%2%3")
                                 .arg(QDir::toNativeSeparators(path), error,
                                      existed ? QStringLiteral("\n\nThe file of that name is left as it was.") : QString()));
    else
        // A save says where it went.
        window->statusBar()->showMessage(QStringLiteral("table saved in ") + QDir::toNativeSeparators(path), 15000);
}

} // namespace Kit
