// The liquid-vapour equilibrium window: the homogenization temperature of a
// molar volume, and below it the coexistence pressure with the volume
// fractions, molar volumes and densities of liquid and vapour and the
// surface tension.
#pragma once

#include "CoexistenceRunner.h"
#include "PhaseDiagram.h"
#include "WindowKit.h"

#include <atomic>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class LiquidVapourEq : public Kit::Window {
    Q_OBJECT
public:
    LiquidVapourEq();
    static Kit::ControlTable controlTable();
    static const Kit::WindowDesign design;

    // The coexistence point at a temperature, with copies of the coexisting
    // states taken from the shared arrays when the search ended.
    struct Outcome {
        bool converged = false;
        double pressure = 0.0;      // MPa
        double volumes[2] = {};     // liquid, vapour (cm3/mol)
    };
    // Runs the search, broken off when `stop` is raised; writes the shared
    // arrays as Function_LV does.  Where the search ends on no coexistence
    // point, the outcome is the direct solution of the phase equilibrium.
    static Outcome solve(double T, const std::atomic<bool>& stop);

    // The results on show, as points of the phase diagram.
    QList<DiagramMark> marksForDiagram() const;

protected:
    void Event_Activate() override;

private:
    void DataEntryV_TextChange();
    void DataEntryT_TextChange();
    void calTh_Action();
    void calculate_Action();
    void Kelvin_Action();
    void Celsius_Action();
    void Clear_Action();

    void emptyResults();
    void showOutcome(double V, double T, const Outcome& outcome);
    void setBusy(bool busy);

    struct Ui {
        QLabel* StaticText12;
        QRadioButton* Kelvin;
        QRadioButton* Celsius;
        QLabel* MolarV1;
        QLabel* MolarV2;
        QLabel* Dens1;
        QLabel* Dens2;
        QLabel* frac1;
        QLabel* frac2;
        QLabel* StaticText5;
        QLabel* StaticText7;
        QPushButton* Clear;
        QPushButton* calculate;
        QLabel* Answer;
        QLabel* tensions;
        QLabel* StaticText1;
        QLabel* nummerTh;
        QPushButton* calTh;
        QLineEdit* DataEntryV;
        QLabel* Density;
        QLineEdit* DataEntryT;
        QLabel* warning;
    } ui_;

    // Numbers the searches; a search whose inputs have changed while it ran
    // (its number is no longer the latest) is stopped and its result dropped.
    unsigned searchId_ = 0;
    // The homogenization temperature on show (K) and the molar volume it
    // was computed for, and the coexistence point on show (K, MPa); 0 when
    // none is shown.
    double shownTh_ = 0.0, shownThVolume_ = 0.0;
    double shownT_ = 0.0, shownP_ = 0.0;
    CoexistenceRunner::StopFlag stop_;
    void dropSearch();
};
