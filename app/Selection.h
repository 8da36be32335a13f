// The procedure selection window: seventeen procedures as one radio group;
// "next" opens the chosen procedure's window.
#pragma once

#include "WindowKit.h"

class Selection : public Kit::Window {
    Q_OBJECT
public:
    Selection();
    static Kit::ControlTable controlTable();
    static const Kit::WindowDesign design;

private:
    void PushButton1_Action();
    void procedure_Action(std::int64_t code);
};
