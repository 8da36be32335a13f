// "Mathematical Analysis" of the temperature solver: the zero function
// p(V, T) - P over 1001 temperatures from 273.16 K, for the molar volume and
// pressure of the temperature window, so that the user can see where its
// roots lie.
#pragma once

#include "WindowKit.h"

class QLabel;

class MathAnalT : public Kit::Window {
    Q_OBJECT
public:
    MathAnalT();
    static Kit::ControlTable controlTable();
    static const Kit::WindowDesign design;

    // The window is drawn 20 pixels wider than designed.
    static constexpr int ContentWidth = 280;
    static constexpr int RowsPerClick = Procedures::TemperatureAnalysisRows;

    // Hands the window the molar volume (cm3/mol) and pressure (MPa) of its
    // list: the temperature window does so when it opens it, and the window
    // takes that window's values again each time it becomes active.  A new
    // state empties the list, which belonged to the old one.
    // Temperatures are listed in the unit that window reads them in
    // (degrees Celsius or kelvin), on the scale of the settings.
    void setState(double V, double P, bool celsius = false);

protected:
    void Event_Activate() override;

private:
    void calculate_Action();
    void showState();
    void showRows();

    // The molar volume (cm3/mol) and pressure (MPa) of the list, taken from
    // the temperature window; nothing is listed without both.
    double V_ = 0.0;
    double P_ = 0.0;
    bool celsius_ = false;
    // The rows as computed (kelvin on the equation's scale), and the unit
    // and scale they are listed in.
    std::vector<Procedures::ZeroFunctionRow> rows_;
    struct Listed {
        bool celsius = false;
        bool its90 = false;
        bool operator==(const Listed&) const = default;
    } listed_;
    bool hasState() const { return Procedures::HasAnalysisState(V_, P_); }

    Kit::TextListModel* list_;
    struct {
        QLabel* StateV;
        QLabel* StateP;
        QLabel* warning;
    } ui_;
};
