// "Mathematical Analysis" of the molar volume solver: the zero function
// p(V, T) - P over 501 molar volumes, for the temperature and pressure last
// stored, so that the user can see where its roots lie.
#pragma once

#include "WindowKit.h"

class MathAnal : public Kit::Window {
    Q_OBJECT
public:
    MathAnal();
    static Kit::ControlTable controlTable();
    static const Kit::WindowDesign design;

    static constexpr int RowsPerClick = 501;

protected:
    void Event_Activate() override;

private:
    void calculate_Action();

    Kit::TextListModel* list_;
};
