// The molar volume window: pressure and temperature in, molar volume and
// density out, solved from an automatic or a manual first approach.
#pragma once

#include "WindowKit.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class VolumeWindow : public Kit::Window {
    Q_OBJECT
public:
    VolumeWindow();
    static Kit::ControlTable controlTable();
    static const Kit::WindowDesign design;

    // The temperature (K) and pressure (MPa) the window shows, which it hands
    // to its analysis window when it opens it and whenever that window
    // becomes active.
    double temperature() const;
    // Whether temperatures are read and shown in degrees Celsius.
    bool celsius() const;
    double pressure() const;

protected:
    void Event_Activate() override;

private:
    void dataEntryP_TextChange();
    void dataEntryT_TextChange();
    void dataEntryV_TextChange();
    void Kelvin_Action();
    void Celsius_Action();
    void Choice0_Action();
    void Choice1_Action();
    void Analysis_Action();
    void Clear_Action();
    void calculate_Action();

    // The chosen first approach (a manual one is the number in its field).
    Procedures::FirstApproach firstApproach() const;
    void emptyResults();

    struct Ui {
        QLineEdit* dataEntryP;
        QLineEdit* dataEntryT;
        QLineEdit* dataEntryV;
        QRadioButton* Kelvin;
        QRadioButton* Celsius;
        QRadioButton* Choice0;
        QRadioButton* Choice1;
        QLabel* StaticText1;
        QLabel* StaticText3;
        QLabel* StaticText5;
        QLabel* StaticText8;
        QLabel* warning;
        QLabel* Result;
        QLabel* DensityResult;
    };
    Ui ui_;
};
