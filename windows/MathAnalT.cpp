#include "MathAnalT.h"

#include "TemperatureWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeView>

using namespace Kit;

namespace {

const Control table[] = {
    {.kind = Kind::ListBox, .name = "ListBox1", .left = 20, .top = 105, .width = 220, .height = 200, .text = "", .pt = 12},
    {.kind = Kind::PushButton, .name = "calculate", .left = 80, .top = 65, .width = 100, .height = 30, .text = "calculate", .pt = 16, .flags = Default},
    {.kind = Kind::Label, .name = "StaticText1", .left = 20, .top = 20, .width = 215, .height = 40,
     .text = "Zero function = p(v,T,x) - Pressure\nvariable temperature", .pt = 14, .flags = MultiLine},
    // The state point of the list, or the message that there is none.
    {.kind = Kind::Label, .name = "StateV", .left = 20, .top = 308, .width = 240, .height = 20, .text = "", .pt = 12},
    {.kind = Kind::Label, .name = "StateP", .left = 20, .top = 330, .width = 240, .height = 20, .text = "", .pt = 12},
    {.kind = Kind::Label, .name = "warning", .left = 20, .top = 308, .width = 240, .height = 40, .text = "", .pt = 12, .flags = MultiLine, .colour = "#FF0000"},
};

const QString MissingInput = WarningPrefix + QStringLiteral("molar volume and pressure");

} // namespace

// 25 pixels taller than the list needs, for the state point under it.
const WindowDesign MathAnalT::design = {"MathAnalT", "Mathematical Analysis", 260, 355};

ControlTable MathAnalT::controlTable() { return table; }

MathAnalT::MathAnalT()
    : Window(design, table),
      list_(controls_.listModel("ListBox1")),
      ui_{controls_.label("StateV"), controls_.label("StateP"), controls_.label("warning")}
{
    setContentWidth(ContentWidth);
    connect(controls_.button("calculate"), &QPushButton::clicked, this, &MathAnalT::calculate_Action);
}

void MathAnalT::setState(double V, double P, bool celsius)
{
    if (V != V_ || P != P_) {
        V_ = V;
        P_ = P;
        rows_.clear();
        list_->removeAllRows();
    }
    celsius_ = celsius;
    showState();
    // The same rows in another unit or scale.
    if (!rows_.empty() && !(listed_ == Listed{celsius_, Kit::settings().its90}))
        showRows();
}

// Shows the state point of the list, or says that there is none.
void MathAnalT::showState()
{
    if (hasState()) {
        ui_.warning->clear();
        showNumber(ui_.StateV, V_, QStringLiteral("V = "), QStringLiteral(" ") + CubicCmPerMol);
        showPressure(ui_.StateP, P_, QStringLiteral("P = "), true);
    } else {
        ui_.StateV->clear();
        ui_.StateP->clear();
        ui_.warning->setText(MissingInput);
    }
}

// The list is for the molar volume and pressure the temperature window
// shows; each time this window becomes active it takes them over and shows
// them.  With that window closed it keeps the ones it has.
void MathAnalT::Event_Activate()
{
    if (const TemperatureWindow* parent = Kit::existing<TemperatureWindow>())
        setState(parent->molarVolume(), parent->pressure(), parent->celsius());
    else
        showState();
    // The list stays until its state point changes (setState empties it then).
    list_->setHeading(0, celsius_ ? QStringLiteral("Temperature (\u00B0C)") : QStringLiteral("Temperature (K)"));
    list_->setDataName(0, celsius_ ? QStringLiteral("T_C") : QStringLiteral("T_K"));
    list_->setPressureColumn(1, QStringLiteral("Zero-function (%1)"), QStringLiteral("zero_%1"));
}

void MathAnalT::calculate_Action()
{
    if (!hasState())
        return;   // the warning says what is missing
    // The rows run in steps of 1 K from the triple point, 273.16 K, to
    // 1273.16 K.
    rows_ = Procedures::TemperatureZeroFunction(P_, V_);
    showRows();   // a new calculation replaces the rows
}

void MathAnalT::showRows()
{
    listed_ = {celsius_, Kit::settings().its90};
    std::vector<double> rows;
    rows.reserve(2 * rows_.size());
    for (const Procedures::ZeroFunctionRow& row : rows_) {
        const double T = shownTemperature(row.x);
        rows.push_back(celsius_ ? T - Procedures::CelsiusOffset : T);
        rows.push_back(row.zero);
    }
    list_->removeAllRows();
    list_->addNumberRows(std::move(rows));
    list_->setHeading(0, celsius_ ? QStringLiteral("Temperature (\u00B0C)") : QStringLiteral("Temperature (K)"));
    list_->setDataName(0, celsius_ ? QStringLiteral("T_C") : QStringLiteral("T_K"));
}
