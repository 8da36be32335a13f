// "Mathematical Analysis" of the molar volume solver: the zero function
// p(V, T) - P over 501 molar volumes, for the temperature and pressure of
// the molar volume window, so that the user can see where its roots lie.
#pragma once

#include "WindowKit.h"

class QLabel;

class MathAnal : public Kit::Window {
    Q_OBJECT
public:
    MathAnal();
    static Kit::ControlTable controlTable();
    static const Kit::WindowDesign design;

    static constexpr int RowsPerClick = Procedures::VolumeAnalysisRows;

    // Hands the window the temperature (K) and pressure (MPa) of its list:
    // the molar volume window does so when it opens it, and the window takes
    // that window's values again each time it becomes active.  A new state
    // empties the list, which belonged to the old one.
    void setState(double T, double P, bool celsius = false);

protected:
    void Event_Activate() override;

private:
    void calculate_Action();
    void showState();

    // The temperature (K) and pressure (MPa) of the list, taken from the
    // molar volume window; nothing is listed without both.
    double T_ = 0.0;
    double P_ = 0.0;
    bool celsius_ = false;   // the temperature shown in degrees Celsius
    bool hasState() const { return Procedures::HasAnalysisState(T_, P_); }

    Kit::TextListModel* list_;
    struct {
        QLabel* StateT;
        QLabel* StateP;
        QLabel* warning;
    } ui_;
};
