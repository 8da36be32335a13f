// The pressure window: the pressure of water from a molar volume and a
// temperature, with the density and, below the critical temperature, the
// saturated molar volumes as hints while the user types.  Opens the isochore
// window for the molar volume entered here.
#pragma once

#include "WindowKit.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class PressuresWindow : public Kit::Window {
    Q_OBJECT
public:
    PressuresWindow();
    static Kit::ControlTable controlTable();
    static const Kit::WindowDesign design;

    // The molar volume the window shows, which it hands to the isochore
    // window when it opens it and whenever that window becomes active.
    double molarVolume() const;

protected:
    void Event_Activate() override;

private:
    void dataEntry_TextChange();
    void dataEntry1_TextChange();
    void Kelvin_Action();
    void Celsius_Action();
    void calculate_Action();
    void PushButton1_Action();
    void Clear_Action();

    void emptyResult();

    struct {
        QLineEdit* dataEntry;      // molar volume, cm3/mol
        QLineEdit* dataEntry1;     // temperature
        QRadioButton* Kelvin;
        QRadioButton* Celsius;
        QLabel* Result;
        QLabel* warning;
        QLabel* Density;
        QLabel* StaticText2;
        QLabel* StaticText4;
        QLabel* temperaturelimit;
        QLabel* liquidlimit;
        QLabel* vapourlimit;
    } ui_;
};
