// The temperature window: molar volume and pressure in, temperature out
// (kelvin or Celsius), with the density of the molar volume, the saturated
// volumes at the pressure, and an automatic or a manual first approach.
#pragma once

#include "WindowKit.h"

class QLabel;
class QLineEdit;
class QRadioButton;

class TemperatureWindow : public Kit::Window {
    Q_OBJECT
public:
    TemperatureWindow();
    static Kit::ControlTable controlTable();
    static const Kit::WindowDesign design;

    // The molar volume (cm3/mol) and pressure (MPa) the window shows, which it
    // hands to its analysis window when it opens it and whenever that window
    // becomes active.
    double molarVolume() const;
    // Whether temperatures are read and shown in degrees Celsius.
    bool celsius() const;
    double pressure() const;

protected:
    void Event_Activate() override;

private:
    void dataEntry_TextChange();
    void dataEntry1_TextChange();
    void dataEntryT_TextChange();
    void Kelvin_Action();
    void Celsius_Action();
    void Choice0_Action();
    void Choice1_Action();
    void Analysis_Action();
    void Clear_Action();
    void calculate_Action();

    // The chosen first approach (a manual one is the number in its field).
    Procedures::FirstApproach firstApproach() const;
    void deselectFirstApproach();
    void emptySaturationHint();
    void showResult();
    void emptyResult();

    // The temperature the last calculation found and the result label
    // shows; its status is not Ok when it shows none.
    Procedures::TemperatureResult result_;

    struct Ui {
        QLineEdit* dataEntry;
        QLineEdit* dataEntry1;
        QLineEdit* dataEntryT;
        QRadioButton* Kelvin;
        QRadioButton* Celsius;
        QRadioButton* Choice0;
        QRadioButton* Choice1;
        QLabel* StaticText1;
        QLabel* StaticText4;
        QLabel* Density;
        QLabel* pressurelimit;
        QLabel* liquidlimit;
        QLabel* vapourlimit;
        QLabel* warning;
        QLabel* Result;
    };
    Ui ui_;
};
