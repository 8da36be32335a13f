// The fluid tables in batch: the rows of a table computed a block at a time
// on every core and streamed out, as the fluid tables window holds them.
#include "Commands.h"
#include "Tables.h"

#include <algorithm>

namespace Cli {

// Names pick columns in the order they are given, and a repeated name repeats its column. An
// unknown name is rejected with a list of every column name in the requested units.
std::vector<Procedures::TableColumn> tableColumns(Procedures::TableKind kind, const std::vector<std::string>& names,
                                                  Procedures::TableUnits units)
{
    const std::vector<Procedures::TableColumn> all = Procedures::TableColumns(kind);
    if (names.empty())
        return all;
    std::vector<Procedures::TableColumn> out;
    for (const std::string& name : names) {
        const auto it = std::find_if(all.begin(), all.end(), [&](const auto& c) { return Procedures::ColumnName(c, units) == name; });
        if (it == all.end()) {
            std::string known;
            for (const auto& c : all)
                known += (known.empty() ? "" : ", ") + Procedures::ColumnName(c, units);
            throw UsageError("this table has no column " + quotedForMessage(name) + "; its columns: " + known);
        }
        out.push_back(*it);
    }
    return out;
}

Summary runFluidTable(const TableRequest& request, const Output& output)
{
    // A faulty request is refused before anything is written.
    Procedures::TableRows table(request.table);
    if (table.fault() != Procedures::TableFault::None)
        throw UsageError(Procedures::TableFaultWords(table.fault()));
    const std::vector<Procedures::TableColumn> columns = tableColumns(request.table.kind, request.columns, request.units);
    const char sep = Csv::separatorChar(output.separator);
    std::string text;
    if (request.comment)
        text = Procedures::TableComment(table, request.units);
    text += Procedures::TableHeader(columns, sep, request.units);
    write(output, text);
    Summary summary;
    Progress progress(output.progressLabel);
    // A block of rows at a time: memory stays flat however long the table.
    constexpr std::int64_t Block = 16384;
    // With 40000 rows, blocks start at 0, 16384 and 32768, and the last call computes at most the
    // remaining 7232 rows. r indexes rows within the current block.
    for (std::int64_t first = 0; first < table.totalRows(); first += Block) {
        const std::int64_t n = table.compute(first, Block);
        text.clear();
        for (std::int64_t r = 0; r < n; ++r) {
            Procedures::AppendTableRow(text, table, r, columns, sep, request.units);
            ++summary.rows;
            // summary.rows has already been incremented, so the first failed row is numbered from
            // 1 among the data rows. Later failures are only counted.
            if (!table.hasState(r) && summary.failed++ == 0) {
                summary.firstFailedRow = summary.rows;
                summary.firstFailure = table.rowStatus(r, columns);
            }
        }
        // Each block's text is written as soon as it is formatted, then progress reports the rows
        // written so far.
        write(output, text);
        progress.update(summary.rows);
    }
    return summary;
}

} // namespace Cli
