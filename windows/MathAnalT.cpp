#include "MathAnalT.h"

#include "Globals.h"

#include <QPushButton>
#include <QTreeView>

using namespace Kit;

namespace {

// The rows run in steps of 1 K from the triple point, 273.16 K, to 1273.16 K.
inline constexpr double StartTemperature = 272.16;   // K, one step before the first row
inline constexpr double TemperatureStep = 1.0;       // K

const Control table[] = {
    {.kind = Kind::ListBox, .name = "ListBox1", .left = 20, .top = 105, .width = 220, .height = 200, .text = "", .pt = 12},
    {.kind = Kind::PushButton, .name = "calculate", .left = 80, .top = 65, .width = 100, .height = 30, .text = "calculate", .pt = 16, .flags = Default},
    {.kind = Kind::Label, .name = "StaticText1", .left = 20, .top = 20, .width = 215, .height = 40,
     .text = "Zero function = p(v,T,x) - Pressure\nvariable temperature", .pt = 14, .flags = MultiLine},
};

} // namespace

const WindowDesign MathAnalT::design = {"MathAnalT", "Mathematical Analysis", 260, 330};

ControlTable MathAnalT::controlTable() { return table; }

MathAnalT::MathAnalT() : Window(design, table), list_(controls_.listModel("ListBox1"))
{
    setContentWidth(ContentWidth);
    connect(controls_.button("calculate"), &QPushButton::clicked, this, &MathAnalT::calculate_Action);
}

void MathAnalT::Event_Activate()
{
    list_->removeAllRows();
    list_->setHeading(0, QStringLiteral("Temperature"));
    list_->setHeading(1, QStringLiteral("Zero-function"));
}

void MathAnalT::calculate_Action()
{
    const double V = Globals::MolarVol;
    const double P = Globals::PresMPa;
    std::vector<double> rows;
    rows.reserve(2 * RowsPerClick);
    double T = StartTemperature;
    for (int i = 0; i < RowsPerClick; ++i) {
        T = TemperatureStep + T;   // a running sum, with the rounding of repeated addition
        rows.push_back(T);
        rows.push_back(Globals::Haar_Pressure(T, V) - P);
    }
    list_->addNumberRows(std::move(rows));
}
