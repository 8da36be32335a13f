// The state-point panel of the fugacity, thermodynamic functions, heat
// capacity and special properties windows.  The user enters a temperature
// and either a pressure or a molar volume; the state-point button completes
// the state point (the volume by the volume solver, or the pressure by the
// equation of state), keeps it, and leaves it in TempKelvin, PresMPa and
// MolarVol for the other windows; each window's "calculate" evaluates its own
// property at the panel's own state point.
//
// The panel's controls are rows without geometry: each window places them in
// its own control table with `Panel::at`, and hands the panel the result
// labels that an edit of the state point must empty.
#pragma once

#include "WindowKit.h"

#include <QObject>
#include <QVector>

#include <initializer_list>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Panel {

using Kit::Control;
using Kit::Kind;

// A panel row placed at a window's position (content-area pixels).  A line
// of height 0 runs horizontally over `width` pixels.
constexpr Control at(Control row, int left, int top, int width, int height)
{
    row.left = left;
    row.top = top;
    row.width = width;
    row.height = height;
    return row;
}

// A panel row with another caption or text colour, for the one window whose
// panel differs in these.
constexpr Control withText(Control row, const char* text)
{
    row.text = text;
    return row;
}
constexpr Control withColour(Control row, const char* colour)
{
    row.colour = colour;
    return row;
}

inline constexpr Control Clear{.kind = Kind::PushButton, .name = "Clear", .text = "clear", .pt = 14, .flags = Kit::Italic};
inline constexpr Control Temperature{.kind = Kind::Label, .name = "Temperature", .text = "Temperature", .pt = 16};
inline constexpr Control dataEntryT{.kind = Kind::TextField, .name = "dataEntryT", .pt = 16, .label = "Temperature"};
inline constexpr Control StaticText1{.kind = Kind::Label, .name = "StaticText1", .text = "Kelvin", .pt = 16};
inline constexpr Control GroupBox2{.kind = Kind::GroupBox, .name = "GroupBox2", .text = "unit", .pt = 14, .flags = Kit::Italic};
inline constexpr Control Kelvin{.kind = Kind::RadioButton, .name = "Kelvin", .text = " Kelvin", .pt = 12, .flags = Kit::Checked, .parent = "GroupBox2"};
inline constexpr Control Celsius{.kind = Kind::RadioButton, .name = "Celsius", .text = " \u00B0Celsius", .pt = 12, .parent = "GroupBox2"};
inline constexpr Control GroupBox1{.kind = Kind::GroupBox, .name = "GroupBox1", .text = "Select Parameters", .pt = 16, .flags = Kit::Italic};
inline constexpr Control RadioButtonTP{.kind = Kind::RadioButton, .name = "RadioButtonTP", .text = " Temperature and Pressure", .pt = 14, .parent = "GroupBox1"};
inline constexpr Control RadioButtonTV{.kind = Kind::RadioButton, .name = "RadioButtonTV", .text = " Temperature and Molar Volume", .pt = 14, .parent = "GroupBox1"};
inline constexpr Control Parameter{.kind = Kind::Label, .name = "Parameter", .text = "parameter", .pt = 16};
inline constexpr Control dataEntryPV{.kind = Kind::TextField, .name = "dataEntryPV", .pt = 16, .label = "Parameter"};
inline constexpr Control Unit0{.kind = Kind::Label, .name = "Unit0", .text = "unit", .pt = 16};
inline constexpr Control Density1{.kind = Kind::Label, .name = "Density1", .text = "corresponding density", .pt = 12};
inline constexpr Control PushButton1{.kind = Kind::PushButton, .name = "PushButton1", .text = "calculation", .pt = 14};
inline constexpr Control Parameter1{.kind = Kind::Label, .name = "Parameter1", .text = "parameter", .pt = 16};
inline constexpr Control ResultPV{.kind = Kind::Label, .name = "ResultPV", .pt = 16};
inline constexpr Control Unit1{.kind = Kind::Label, .name = "Unit1", .text = "unit", .pt = 16};
inline constexpr Control Density2{.kind = Kind::Label, .name = "Density2", .text = "corresponding density", .pt = 12};
inline constexpr Control Rectangle1{.kind = Kind::Rectangle, .name = "Rectangle1", .colour = "#000000", .thickness = 1, .fill = "#FFFFFF"};
inline constexpr Control sat1{.kind = Kind::Label, .name = "sat1",
                              .text = "Saturation properties below critical point (647.127 K)\nLimits to molar volumes:",
                              .pt = 12, .flags = Kit::MultiLine, .parent = "Rectangle1"};
inline constexpr Control satliq{.kind = Kind::Label, .name = "satliq", .text = "liquid", .pt = 12, .colour = "#FF0000", .parent = "Rectangle1"};
inline constexpr Control satvap{.kind = Kind::Label, .name = "satvap", .text = "vapour", .pt = 12, .colour = "#FF0000", .parent = "Rectangle1"};
inline constexpr Control warning{.kind = Kind::Label, .name = "warning", .pt = 12, .flags = Kit::MultiLine, .colour = "#FF0000"};
inline constexpr Control calculate{.kind = Kind::PushButton, .name = "calculate", .text = "calculate", .pt = 18, .flags = Kit::Default};
inline constexpr Control Line1{.kind = Kind::Line, .name = "Line1", .colour = "#000000", .thickness = 1};

} // namespace Panel

// The panel's handlers, working on the controls a window built from the rows
// above.  The window's "calculate" starts with `stateIsComplete()` and ends
// by emptying `warning()`.
class StatePointPanel : public QObject {
    Q_OBJECT
public:
    StatePointPanel(Kit::Window* window, std::initializer_list<const char*> resultLabels);

    // The completeness test: true when the state-point button has completed
    // the state point since the last edit.  Otherwise shows the message,
    // empties the window's results and returns false.
    bool stateIsComplete();

    // The state point of the panel's last state-point step: temperature (K),
    // pressure (MPa) and molar volume (cm3/mol); zeros after an edit or a
    // clear.  The window calculates from this, what the panel shows.
    using StatePoint = Procedures::StatePoint;
    const StatePoint& statePoint() const { return state_; }

    QLabel* warning() const { return ui_.warning; }

    // Empties the warning, or shows the state point's phase where it is
    // not a plain one-phase state: "liquid + vapour", or a metastable one.
    // A window's "calculate" ends with this; `why`, where given, follows.
    void showStateWords(const char* why = nullptr);
    // The same after a single value of the state: why it has none where the
    // state is liquid + vapour, or where the value is unphysical.
    void showStateWordsFor(Procedures::Status valueStatus);

    // Texts of the panel.
    static const QString NoResult;
    static const QString IncompleteMessage;

private:
    enum class Mode { None, TP, TV };
    Mode mode() const;

    void dataEntryT_TextChange();
    void dataEntryPV_TextChange();
    void RadioButtonTP_Action();
    void RadioButtonTV_Action();
    void Kelvin_Action();
    void Celsius_Action();
    void PushButton1_Action();
    void Clear_Action();

    // The temperature as entered, also handed on in kelvin.
    Procedures::TemperatureEntry readTemperature();
    void emptyResults();
    void showSaturationHeadings();
    void showComputed(double value, bool pressure = false);
    void showNoResult();
    void selectMode(Mode mode);
    void selectUnit(const QString& unitText);

    struct {
        QLineEdit* dataEntryT;
        QLineEdit* dataEntryPV;
        QLabel* StaticText1;
        QRadioButton* Kelvin;
        QRadioButton* Celsius;
        QRadioButton* RadioButtonTP;
        QRadioButton* RadioButtonTV;
        QLabel* Parameter;
        QLabel* Unit0;
        QLabel* Density1;
        QPushButton* PushButton1;
        QLabel* Parameter1;
        QLabel* ResultPV;
        QLabel* Unit1;
        QLabel* Density2;
        QLabel* satliq;
        QLabel* satvap;
        QLabel* warning;
        QPushButton* Clear;
    } ui_;
    QVector<QLabel*> results_;
    StatePoint state_;
    Procedures::PhaseState phase_;
};
