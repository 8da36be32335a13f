// The bubble-dew point window: from a homogenization temperature or pressure
// and the phase into which the two-phase system homogenizes, the other
// coordinate of the coexistence point, the coexisting volumes, densities and
// fugacities, and the surface tension.
#pragma once

#include "CoexistenceRunner.h"
#include "PhaseDiagram.h"
#include "WindowKit.h"


class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class BubbleDewPoint : public Kit::Window {
    Q_OBJECT
public:
    BubbleDewPoint();
    static Kit::ControlTable controlTable();
    static const Kit::WindowDesign design;

    // Heights between which the user may resize the window.
    static constexpr int MinimumHeight = 400;
    static constexpr int MaximumHeight = 925;

    // The results on show, as points of the phase diagram.
    QList<DiagramMark> marksForDiagram() const;

protected:
    void Event_Activate() override;

private:
    void RadioButtonTh_Action();
    void RadioButtonPh_Action();
    void dataEntry_TextChange();
    void Clear_Action();
    void calculate_Action();
    void Kelvin_Action();
    void Celsius_Action();
    void Vapour_Action();
    void Liquid_Action();

    void unitChanged(bool celsius);
    void modeChanged(QRadioButton* selected, QLabel* shown, QLabel* other);
    void emptyPhaseColumns();
    void whiteFrames();
    void showOutcome(const Procedures::HomogenizationInput& input, const Procedures::HomogenizationResult& result);
    void startSearch(const Procedures::HomogenizationInput& input);
    void setBusy(bool busy);

    struct Ui {
        QFrame* Rectangle1;
        QFrame* Rectangle2;
        QLabel* MolarV1;
        QLabel* Dens1;
        QLabel* Fuga1;
        QLabel* MolarV2;
        QLabel* Dens2;
        QLabel* Fuga2;
        QRadioButton* RadioButtonTh;
        QRadioButton* RadioButtonPh;
        QLineEdit* dataEntry;
        QLabel* unit1;
        QPushButton* Clear;
        QPushButton* calculate;
        QLabel* Parameter2;
        QLabel* Answer;
        QLabel* Unit2;
        QLabel* ResultText;
        QRadioButton* Kelvin;
        QRadioButton* Celsius;
        QRadioButton* Vapour;
        QRadioButton* Liquid;
        QLabel* CanvasLiquid;
        QLabel* CanvasVapour;
        QLabel* StaticText5;
        QLabel* StaticText7;
        QLabel* parameter1;
        QLabel* Tensions;
        QLabel* warning;
    } ui_;

    // Whether the results on show were written with Celsius selected, so
    // that a unit click converts a shown temperature once and only once.
    bool celsiusShown_ = false;
    // Numbers the searches; a search whose inputs have changed while it ran
    // (its number is no longer the latest) is stopped and its result dropped.
    unsigned searchId_ = 0;
    // The coexistence point on show (K, MPa) and its mode; T 0 when none.
    double shownT_ = 0.0, shownP_ = 0.0;
    std::int64_t shownMode_ = 0;
    CoexistenceRunner::StopFlag stop_;
    void dropSearch();
};
