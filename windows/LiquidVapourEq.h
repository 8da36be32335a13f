// The liquid-vapour equilibrium window: the homogenization temperature of a
// molar volume, and below it the coexistence pressure with the volume
// fractions, molar volumes and densities of liquid and vapour and the
// surface tension.
#pragma once

#include "CoexistenceRunner.h"
#include "PhaseDiagram.h"
#include "WindowKit.h"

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
    void showOutcome(double T, const Procedures::LiquidVapourResult& result);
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
