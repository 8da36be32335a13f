// The start window: what the program is, its sources and limits, and "next"
// to the procedure selection.
#pragma once

#include "WindowKit.h"

class Start : public Kit::Window {
    Q_OBJECT
public:
    Start();
    static Kit::ControlTable controlTable();
    static const Kit::WindowDesign design;

private:
    void continue1_Action();
};
