// The isochore window: the pressure of water along the molar volume entered
// in the pressure window, over a range of temperatures in degrees Celsius,
// as a list and as a text file.
#pragma once

#include "CoexistenceRunner.h"
#include "WindowKit.h"

#include <QList>
#include <QPointF>

class QLabel;
class QLineEdit;

class Isochore : public Kit::Window {
    Q_OBJECT
public:
    Isochore();
    static Kit::ControlTable controlTable();
    static const Kit::WindowDesign design;

    // Most rows a table may have: 0 to 1000 degrees by 0.001.  A range that
    // needs more is refused like a step of 0.
    static constexpr qsizetype MaxRows = Procedures::IsochoreMaxRows;
    // Tables longer than this are computed off the user-interface thread.
    static constexpr qsizetype ForegroundRows = 100001;
    // Whether a long table is being computed.
    bool busy() const { return busy_; }

    // The table on show for the phase diagram: its molar volume and its
    // rows as (T in K, P in MPa).
    bool hasTableForDiagram() const;
    double tableVolume() const { return tableVolume_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    QList<QPointF> tableForDiagram() const;

    // Hands the window the molar volume of its isochore: the pressure window
    // does so when it opens it, and the window takes the pressure window's
    // volume again each time it becomes active.  A new volume empties the
    // table, which belonged to the old one.
    void setMolarVolume(double V);

protected:
    void Event_Activate() override;

private:
    void range_TextChange();
    void calculate_Action();
    void Export_Action();

    // Reads the three range fields and marks each faulty one with
    // "put number"; false when any is faulty.
    bool checkRange(Procedures::IsochoreRange& range);
    void showMolarVolume();

    // The molar volume of the isochore, taken from the pressure window; the
    // window computes nothing without a positive one.
    double V_ = 0.0;
    bool hasVolume() const { return Procedures::HasIsochoreVolume(V_); }

    double tableVolume_ = 0.0;   // molar volume of the rows on show
    Procedures::TemperatureScale tableScale_ = Procedures::TemperatureScale::IPTS68;   // of their temperatures

    void startTable(double V, const Procedures::IsochoreRange& range);
    void emptyTable();   // also stops a table being computed
    void showTable(double V, std::vector<double> rows);
    void setBusy(bool busy);
    unsigned tableId_ = 0;
    bool busy_ = false;
    CoexistenceRunner::StopFlag tableStop_;

    struct {
        QLineEdit* minimum;
        QLineEdit* maximum;
        QLineEdit* interval;
        QLabel* ResultV;
        QLabel* ResultV1;
        QLabel* StaticText3;
        QLabel* StaticText9;
        QLabel* filename0;
        QLabel* filename1;
        QLabel* warning;
        Kit::TextListModel* ListBox1;
        QLabel* Homogenization;
    } ui_;
};
