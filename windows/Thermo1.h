// The thermodynamic functions window: internal energy, enthalpy, entropy,
// Helmholtz or Gibbs energy of water at the state point of the state-point
// panel, relative to the liquid at the triple point and on the scale of the
// 25 °C, 0.1 MPa reference state, per mole or per kilogram.  Which function
// it shows follows WindowChoice (1 to 5) each time the window is activated.
#pragma once

#include "WindowKit.h"

class StatePointPanel;

class Thermo1 : public Kit::Window {
    Q_OBJECT
public:
    Thermo1();
    static Kit::ControlTable controlTable();
    static const Kit::WindowDesign design;

protected:
    void Event_Activate() override;

private:
    void calculate_Action();
    void Jmol_Action();
    void kJkg_Action();
    void showUnitTexts();
    void convertResults(bool toPerKilogram);
    Procedures::EnergyUnit unit() const;   // the selected unit

    StatePointPanel* panel_;
    std::int64_t shown_ = 1;   // the function whose texts the window shows
    struct {
        QLabel* Definition;
        QLabel* TextFunc1;
        QLabel* TextFunc2;
        QLabel* StaticText13;
        QLabel* StaticText14;
        QLabel* Result;
        QLabel* Result1;
        QLabel* StaticText11;
        QLabel* StaticText12;
        QRadioButton* Jmol;
        QRadioButton* kJkg;
    } ui_;
};
