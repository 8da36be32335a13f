// "Mathematical Analysis" of the temperature solver: the zero function
// p(V, T) - P over 1001 temperatures from 273.16 K, for the molar volume and
// pressure last stored, so that the user can see where its roots lie.
#pragma once

#include "WindowKit.h"

class MathAnalT : public Kit::Window {
    Q_OBJECT
public:
    MathAnalT();
    static Kit::ControlTable controlTable();
    static const Kit::WindowDesign design;

    // The window is drawn 20 pixels wider than designed.
    static constexpr int ContentWidth = 280;
    static constexpr int RowsPerClick = 1001;

protected:
    void Event_Activate() override;

private:
    void calculate_Action();

    Kit::TextListModel* list_;
};
