#include "MathAnal.h"

#include "Globals.h"

#include <QPushButton>
#include <QTreeView>

using namespace Kit;

namespace {

// The rows run over molar volumes growing by 1 % from just above 16 cm3/mol
// to about 2340 cm3/mol, from compressed liquid far into the vapour.
inline constexpr double StartVolume = 16.0;   // cm3/mol
inline constexpr double VolumeFactor = 1.01;

const Control table[] = {
    {.kind = Kind::ListBox, .name = "ListBox1", .left = 20, .top = 105, .width = 220, .height = 250, .text = "", .pt = 12},
    {.kind = Kind::PushButton, .name = "calculate", .left = 80, .top = 65, .width = 100, .height = 30, .text = "calculate", .pt = 16, .flags = Default},
    {.kind = Kind::Label, .name = "StaticText1", .left = 20, .top = 20, .width = 215, .height = 40,
     .text = "Zero function = p(v,T,x) - Pressure\nvariable molar volume", .pt = 14, .flags = MultiLine},
};

} // namespace

const WindowDesign MathAnal::design = {"MathAnal", "Mathematical Analysis", 260, 380};

ControlTable MathAnal::controlTable() { return table; }

MathAnal::MathAnal() : Window(design, table), list_(controls_.listModel("ListBox1"))
{
    connect(controls_.button("calculate"), &QPushButton::clicked, this, &MathAnal::calculate_Action);
}

void MathAnal::Event_Activate()
{
    list_->removeAllRows();
    list_->setHeading(0, QStringLiteral("Molar Volume"));
    list_->setHeading(1, QStringLiteral("Zero-function"));
}

void MathAnal::calculate_Action()
{
    const double T = Globals::TempKelvin;
    const double P = Globals::PresMPa;
    std::vector<double> rows;
    rows.reserve(2 * RowsPerClick);
    double V = StartVolume;
    for (int i = 0; i < RowsPerClick; ++i) {
        V = VolumeFactor * V;   // a running product, not a fresh power
        rows.push_back(V);
        rows.push_back(Globals::Haar_Pressure(T, V) - P);
    }
    list_->addNumberRows(std::move(rows));
}
