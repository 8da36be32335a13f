// The Help menu and its two windows: what the program rests on (equation,
// correlations, references, licence), and where its equation is valid and
// how far its results lie from IAPWS-95, the current international
// formulation for water.
#pragma once

#include <QDialog>
#include <QStringList>
#include <QVector>

class QMenuBar;
class QTextBrowser;

namespace Help {

// Adds the Help menu to a window's menu bar.
void addMenu(QMenuBar* bar);

// A table of the accuracy data: the column names of its heading line, its
// rows of cells, and its comment lines (those beginning with "#").
struct Table {
    QStringList columns;
    QVector<QStringList> rows;
    QStringList notes;
    QString cell(int row, const QString& column) const;
};

// Reads a comma-separated table; an unreadable file gives an empty table.
Table readTable(const QString& path);

// The data files, written by tools/accuracy_table.py and built into the program.
inline const QString StatesFile = QStringLiteral(":/help/accuracy-states.csv");
inline const QString SaturationFile = QStringLiteral(":/help/accuracy-saturation.csv");

} // namespace Help

// A window of help text, closed with its button or Escape.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    HelpWindow(const QString& objectName, const QString& title, const QString& html, QSize size);
    QString plainText() const;

private:
    QTextBrowser* text_;
};

class AboutWindow : public HelpWindow {
    Q_OBJECT
public:
    AboutWindow();
};

class ValidityWindow : public HelpWindow {
    Q_OBJECT
public:
    ValidityWindow();
};
