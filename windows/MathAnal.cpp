#include "MathAnal.h"

#include "VolumeWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeView>

using namespace Kit;

namespace {

const Control table[] = {
    {.kind = Kind::ListBox, .name = "ListBox1", .left = 20, .top = 105, .width = 220, .height = 250, .text = "", .pt = 12},
    {.kind = Kind::PushButton, .name = "calculate", .left = 80, .top = 65, .width = 100, .height = 30, .text = "calculate", .pt = 16, .flags = Default},
    {.kind = Kind::Label, .name = "StaticText1", .left = 20, .top = 20, .width = 215, .height = 40,
     .text = "Zero function = p(v,T,x) - Pressure\nvariable molar volume", .pt = 14, .flags = MultiLine},
    // The state point of the list, or the message that there is none.
    {.kind = Kind::Label, .name = "StateT", .left = 20, .top = 358, .width = 220, .height = 20, .text = "", .pt = 12},
    {.kind = Kind::Label, .name = "StateP", .left = 20, .top = 380, .width = 220, .height = 20, .text = "", .pt = 12},
    {.kind = Kind::Label, .name = "warning", .left = 20, .top = 358, .width = 220, .height = 40, .text = "", .pt = 12, .flags = MultiLine, .colour = "#FF0000"},
};

const QString MissingInput = WarningPrefix + QStringLiteral("temperature and pressure");

} // namespace

// 25 pixels taller than the list needs, for the state point under it.
const WindowDesign MathAnal::design = {"MathAnal", "Mathematical Analysis", 260, 405};

ControlTable MathAnal::controlTable() { return table; }

MathAnal::MathAnal()
    : Window(design, table),
      list_(controls_.listModel("ListBox1")),
      ui_{controls_.label("StateT"), controls_.label("StateP"), controls_.label("warning")}
{
    connect(controls_.button("calculate"), &QPushButton::clicked, this, &MathAnal::calculate_Action);
}

void MathAnal::setState(double T, double P, bool celsius)
{
    celsius_ = celsius;
    if (T != T_ || P != P_) {
        T_ = T;
        P_ = P;
        list_->removeAllRows();
    }
    showState();
}

// Shows the state point of the list, or says that there is none.
void MathAnal::showState()
{
    if (hasState()) {
        ui_.warning->clear();
        // The temperature in the unit the molar volume window reads it in.
        const double T = shownTemperature(T_);
        if (celsius_)
            showNumber(ui_.StateT, T - Procedures::CelsiusOffset, QStringLiteral("T = "), QStringLiteral(" \u00B0C"));
        else
            showNumber(ui_.StateT, T, QStringLiteral("T = "), QStringLiteral(" K"));
        showPressure(ui_.StateP, P_, QStringLiteral("P = "), true);
    } else {
        ui_.StateT->clear();
        ui_.StateP->clear();
        ui_.warning->setText(MissingInput);
    }
}

// The list is for the temperature and pressure the molar volume window
// shows; each time this window becomes active it takes them over and shows
// them.  With that window closed it keeps the ones it has.
void MathAnal::Event_Activate()
{
    if (const VolumeWindow* parent = Kit::existing<VolumeWindow>())
        setState(parent->temperature(), parent->pressure(), parent->celsius());
    else
        showState();
    // The list stays until its state point changes (setState empties it then).
    list_->setHeading(0, QStringLiteral("Molar Volume (cm\u00B3/mol)"));
    list_->setDataName(0, QStringLiteral("V_cm3_mol"));
    list_->setPressureColumn(1, QStringLiteral("Zero-function (%1)"), QStringLiteral("zero_%1"));
}

void MathAnal::calculate_Action()
{
    if (!hasState())
        return;   // the warning says what is missing
    // The rows run over molar volumes growing by 1 % from just above
    // 16 cm3/mol to about 2340 cm3/mol, from compressed liquid far into the
    // vapour.
    std::vector<double> rows;
    rows.reserve(2 * RowsPerClick);
    for (const Procedures::ZeroFunctionRow& row : Procedures::VolumeZeroFunction(T_, P_)) {
        rows.push_back(row.x);
        rows.push_back(row.zero);
    }
    list_->removeAllRows();   // a new calculation replaces the rows
    list_->addNumberRows(std::move(rows));
}
