// Fluid tables H2O: every property at one state, along an isotherm, an
// isobar or an isochore, or of both phases along the liquid-vapour curve,
// as a table of numbers and a plot of any column against any other.  The
// rows are the procedures' (the batch tool's `table` command gives the same
// numbers); the window reads the form, computes the table (off the
// user-interface thread, with a progress bar and a cancel button, where it
// is long), and shows it.  Resizable, laid out with Qt layouts.
#pragma once

#include "CoexistenceRunner.h"
#include "NumberText.h"
#include "TableOut.h"
#include "Tables.h"

#include <QAbstractTableModel>
#include <QMainWindow>

#include <atomic>
#include <memory>
#include <vector>

class QChart;
class QChartView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;
class QXYSeries;

// The table on show: the procedures' rows, the columns switched on.  Cells
// are made as the view asks for them; the numbers stay doubles.
class FluidTableModel : public QAbstractTableModel, public Kit::TableTexts {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setTable(std::shared_ptr<const Procedures::TableRows> table, std::vector<Procedures::TableColumn> columns);
    void setColumns(std::vector<Procedures::TableColumn> columns);
    const Procedures::TableRows* table() const { return table_.get(); }
    std::shared_ptr<const Procedures::TableRows> sharedTable() const { return table_; }
    const std::vector<Procedures::TableColumn>& columns() const { return columns_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The batch tool's text: the header comment, the column names and the
    // rows with their status, comma- or tab-separated.
    QString tabSeparatedRows(const QList<int>& rows) const override;
    bool writeCsv(const BlockWriter& write) const override;
    // The cells and headings anew, in new units.
    void unitsChanged();

private:
    // One form for each column's numbers on screen, from its values in up to
    // FormRows rows spread over the table; made when first drawn.
    static constexpr std::int64_t FormRows = 4001;
    const Kit::ColumnForm& formOf(int column) const;
    std::shared_ptr<const Procedures::TableRows> table_;
    std::vector<Procedures::TableColumn> columns_;
    mutable std::vector<Kit::ColumnForm> forms_;   // empty until made
};

class FluidTables : public QMainWindow {
    Q_OBJECT
public:
    FluidTables();
    ~FluidTables() override;

    // Rows at most computed on the user-interface thread; longer tables
    // run on a worker with a progress bar.
    static constexpr std::int64_t ForegroundRows = 20001;
    // Points plotted per table at most: a longer table is thinned evenly.
    static constexpr std::int64_t MaxPlottedPoints = 20001;

    FluidTableModel* model() const { return model_; }
    QChart* chart() const { return chart_; }
    bool busy() const { return running_ != nullptr; }
    // The picture of the plot as PNG or, for a name ending in ".svg", SVG.
    bool savePicture(const QString& path);
    // The request the form describes.
    Procedures::TableRequest request() const;
    // Draws the plot again: the tables kept and the one on show, in the
    // columns chosen for the axes.
    void replot();

    // The View menu's "Fluid tables" (Ctrl+T) of every window.
    static void addViewMenu(QMenu* menu, QMainWindow* window);

private:
    void kind_Changed();
    void followPressureFields();
    void unitsChanged();
    void calculate_Action();
    void cancel_Action();
    void saveTable_Action();
    void savePicture_Action();
    void keep_Action();
    void clearPlot_Action();
    void columns_Changed();
    void showTable(std::shared_ptr<const Procedures::TableRows> table);
    void fillAxisChoices();
    void pointClicked(const QPointF& point);
    void stopRunning();

    struct Plotted {
        std::shared_ptr<const Procedures::TableRows> table;
        QString name;
    };
    QString nameOf(const Procedures::TableRows& table) const;

    FluidTableModel* model_ = nullptr;
    QChart* chart_ = nullptr;
    QChartView* chartView_ = nullptr;
    QXYSeries* current_ = nullptr;
    std::vector<std::int64_t> currentRows_;   // the row of each point of the current series
    std::vector<Plotted> kept_;
    CoexistenceRunner::StopFlag running_;
    std::shared_ptr<std::atomic<std::int64_t>> done_;
    std::int64_t runningRows_ = 0;
    unsigned runId_ = 0;

    struct {
        QComboBox* kind;
        QLabel* fixedLabel;
        QLineEdit* fixed;
        QComboBox* temperatureUnit;
        QComboBox* variable;
        QComboBox* to;
        QLabel* startLabel;
        QLineEdit* start;
        QLineEdit* end;
        QComboBox* rangeForm;
        QLineEdit* step;
        QPushButton* calculate;
        QPushButton* cancel;
        QProgressBar* progress;
        QLabel* message;
        QListWidget* columns;
        QTableView* table;
        QComboBox* xColumn;
        QComboBox* yColumn;
        QCheckBox* xLog;
        QCheckBox* yLog;
        QPushButton* keep;
        QPushButton* clearPlot;
        QPushButton* saveTable;
        QPushButton* savePicture;
        QTimer* poll;
    } ui_;
};
