// The special properties window: speed of sound (WindowChoice 8),
// Joule-Thomson coefficient (9), viscosity (10) or static relative
// dielectric constant (11) of water at the state point of the state-point
// panel.
#pragma once

#include "WindowKit.h"

class StatePointPanel;

class Thermo3 : public Kit::Window {
    Q_OBJECT
public:
    Thermo3();
    static Kit::ControlTable controlTable();
    static const Kit::WindowDesign design;

protected:
    void Event_Activate() override;

private:
    void calculate_Action();

    StatePointPanel* panel_;
    struct {
        QLabel* Definition;
        QLabel* Textfunc;
        QLabel* Result;
        QLabel* StaticText11;
    } ui_;
};
