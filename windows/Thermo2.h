// The heat capacity window: the isochoric (WindowChoice 6) or isobaric
// (WindowChoice 7) heat capacity of water at the state point of the
// state-point panel, per mole or per kilogram.
#pragma once

#include "WindowKit.h"

class StatePointPanel;

class Thermo2 : public Kit::Window {
    Q_OBJECT
public:
    Thermo2();
    static Kit::ControlTable controlTable();
    static const Kit::WindowDesign design;

protected:
    void Event_Activate() override;

private:
    void calculate_Action();
    void Jmol_Action();
    void kJkg_Action();
    void convertResult(bool toPerKilogram);

    StatePointPanel* panel_;
    struct {
        QLabel* Result;
        QLabel* StaticText11;
        QRadioButton* kJkg;
    } ui_;
};
