/*
 * Builds the fugacity window from a fixed control table and, on "calculate", computes water's
 * fugacity and fugacity coefficient at the state point the shared StatePointPanel holds. The panel
 * owns the state inputs. The window only asks it whether the state is complete, takes the state
 * point, calls Procedures::FugacityAt and writes the two results into labels it also named to the
 * panel. Nothing is computed until the state is complete, and numbers appear only when
 * acceptResult takes the status.
 */
#include "FugacityWindow.h"

#include "Openers.h"
#include "PhaseText.h"
#include "StatePointPanel.h"

#include <QLabel>
#include <QPushButton>

using namespace Kit;
using Panel::at;

namespace {

// Pixel positions of every control. The at(...) entries place the panel's shared controls by their
// Panel names, and the braced entries are this window's own labels and pictures, each canvas
// naming its image file.
const Control table[] = {
    at(Panel::Clear, 390, 24, 50, 25),
    {.kind = Kind::Label, .name = "Fugacity", .left = 30, .top = 610, .width = 180, .height = 25, .text = "Fugacity", .pt = 16},
    {.kind = Kind::Label, .name = "Coefficient", .left = 30, .top = 640, .width = 180, .height = 25, .text = "Fugacity coefficient", .pt = 16},
    {.kind = Kind::Label, .name = "FugacityResult", .left = 210, .top = 610, .width = 120, .height = 25, .pt = 16},
    {.kind = Kind::Label, .name = "CoefficientResult", .left = 210, .top = 640, .width = 120, .height = 25, .pt = 16},
    {.kind = Kind::Label, .name = "StaticText10", .left = 340, .top = 610, .width = 40, .height = 25, .text = "MPa", .pt = 16},
    {.kind = Kind::Label, .name = "Definition", .left = 20, .top = 20, .width = 243, .height = 25, .text = "Definition Fugacity Coefficient:", .pt = 16},
    at(Panel::Parameter, 20, 400, 130, 25),
    at(Panel::dataEntryPV, 160, 400, 120, 25),
    at(Panel::Parameter1, 20, 500, 130, 25),
    at(Panel::Unit1, 289, 500, 76, 25),
    at(Panel::PushButton1, 135, 455, 171, 25),
    at(Panel::Line1, 20, 600, 420, 0),
    at(Panel::GroupBox1, 20, 150, 292, 95),
    at(Panel::RadioButtonTP, 40, 179, 250, 25),
    at(Panel::RadioButtonTV, 40, 209, 250, 25),
    at(Panel::Unit0, 290, 400, 75, 25),
    at(Panel::ResultPV, 159, 500, 121, 25),
    at(Panel::Rectangle1, 20, 300, 330, 85),
    at(Panel::sat1, 30, 305, 312, 40),
    at(Panel::satliq, 40, 340, 266, 20),
    at(Panel::satvap, 40, 360, 266, 20),
    at(Panel::Temperature, 20, 260, 119, 25),
    at(Panel::dataEntryT, 145, 260, 120, 25),
    at(Panel::StaticText1, 275, 260, 80, 25),
    at(Panel::GroupBox2, 365, 220, 80, 65),
    at(Panel::Kelvin, 372, 242, 70, 20),
    at(Panel::Celsius, 372, 261, 70, 20),
    at(Panel::Density1, 160, 425, 280, 20),
    at(Panel::Density2, 160, 525, 280, 20),
    at(Panel::warning, 160, 560, 270, 30),
    at(Panel::calculate, 30, 560, 105, 30),
    {.kind = Kind::Canvas, .name = "Canvas1", .left = 60, .top = 55, .width = 242, .height = 24, .text = "fuga1.JPG"},
    {.kind = Kind::Canvas, .name = "Canvas2", .left = 20, .top = 90, .width = 105, .height = 41, .text = "fuga2.JPG"},
    {.kind = Kind::Canvas, .name = "Canvas3", .left = 170, .top = 90, .width = 70, .height = 41, .text = "fuga3.JPG"},
    {.kind = Kind::Canvas, .name = "Canvas4", .left = 285, .top = 90, .width = 98, .height = 47, .text = "fuga4.JPG"},
};

} // namespace

const WindowDesign FugacityWindow::design = {"FugacityWindow", "Fugacity H2O", 460, 685};

ControlTable FugacityWindow::controlTable() { return table; }

// panel_ is declared before ui_, so it is built first and receives the names of the two result
// labels before ui_ looks those labels up.
FugacityWindow::FugacityWindow()
    : Window(design, table),
      panel_(new StatePointPanel(this, {"FugacityResult", "CoefficientResult"})),
      ui_{controls_.label("FugacityResult"), controls_.label("CoefficientResult")}
{
    // The unit label beside the fugacity result is handed to showPressureUnit, to go with the
    // showPressure call that fills the result.
    showPressureUnit(controls_.label("StaticText10"));
    connect(controls_.button("calculate"), &QPushButton::clicked, this, &FugacityWindow::calculate_Action);
    centreOnScreen();
}

void FugacityWindow::calculate_Action()
{
    // With an incomplete state nothing changes, and showStateWords is not called either.
    if (!panel_->stateIsComplete())
        return;
    const Procedures::FugacityResult r = Procedures::FugacityAt(panel_->statePoint());
    // acceptResult judges the status for both labels at once. When it refuses, no numbers are
    // written or coloured.
    if (acceptResult({ui_.FugacityResult, ui_.CoefficientResult}, r.status)) {
        showPressure(ui_.FugacityResult, r.f);
        showNumber(ui_.CoefficientResult, r.coefficient);
        Kit::colourForRange(ui_.FugacityResult, r.status);
        Kit::colourForRange(ui_.CoefficientResult, r.status);
    }
    // Runs whether or not the result was accepted.
    panel_->showStateWords();
}

void Open::FugacityWindow()
{
    // The leading :: names the window class, since inside Open the unqualified FugacityWindow is
    // this function.
    Kit::open<::FugacityWindow>();
}
