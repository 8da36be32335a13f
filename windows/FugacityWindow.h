// The fugacity window: fugacity and fugacity coefficient of water at the
// state point completed with the state-point panel.
#pragma once

#include "WindowKit.h"

class StatePointPanel;

class FugacityWindow : public Kit::Window {
    Q_OBJECT
public:
    FugacityWindow();
    static Kit::ControlTable controlTable();
    static const Kit::WindowDesign design;

private:
    void calculate_Action();

    StatePointPanel* panel_;
    struct {
        QLabel* FugacityResult;
        QLabel* CoefficientResult;
    } ui_;
};
