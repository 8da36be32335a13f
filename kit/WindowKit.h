// Shared conventions of the calculator's windows: the control table and its
// builder, the window base class (single instance, activation, default
// button), and the number texts every window reads and writes.
#pragma once

#include "ListModel.h"
#include "Procedures.h"
#include "UnitText.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <initializer_list>
#include <span>
#include <vector>

class QAbstractItemView;
class QButtonGroup;
class QFont;
class QFontMetricsF;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeView;

namespace Kit {

// ---------------------------------------------------------------- controls

enum class Kind { Label, TextField, PushButton, RadioButton, GroupBox, Canvas, Line, Rectangle, ListBox };

enum Flag : unsigned {
    NoFlags = 0,
    Italic = 1u << 0,
    MultiLine = 1u << 1,   // label wraps its text
    Default = 1u << 2,     // push button triggered by Return
    Checked = 1u << 3,     // radio button selected at opening
    Hidden = 1u << 4,      // created invisible
};

// One row of a window's control table.  Geometry is in pixels of the
// window's content area, also for controls inside a group box or rectangle.
// For a canvas, `text` is the picture's file name.  For a line, width or
// height 0 marks its direction and `thickness` its width in pixels.  `parent`
// names the group box or rectangle that holds the control; radio buttons
// sharing a parent form one exclusive group.  For a text field, `label` names
// the label row beside it whose text is the field's accessible name.
struct Control {
    Kind kind;
    const char* name;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    const char* text = "";
    int pt = 0;                  // font size in points; 0 keeps the default
    unsigned flags = NoFlags;
    const char* colour = nullptr; // text colour (labels) or border colour (lines, rectangles), "#RRGGBB"
    const char* parent = nullptr;
    int thickness = 1;
    const char* fill = nullptr;   // rectangle fill colour
    const char* label = nullptr;  // text field: the label that captions it
};

using ControlTable = std::span<const Control>;

// A window's geometry and title.
struct WindowDesign {
    const char* objectName;
    const char* title;
    int width;
    int height;
};

// The widgets a table produced, by name.
class Controls {
public:
    QWidget* widget(const QString& name) const { return widgets_.value(name); }
    QLabel* label(const QString& name) const;
    QLineEdit* field(const QString& name) const;
    QPushButton* button(const QString& name) const;
    QRadioButton* radio(const QString& name) const;
    QTreeView* list(const QString& name) const;
    TextListModel* listModel(const QString& name) const;
    QLabel* canvas(const QString& name) const { return label(name); }

private:
    friend Controls build(QWidget* content, ControlTable table);
    QHash<QString, QWidget*> widgets_;
};

// Creates every control of the table on `content`.
Controls build(QWidget* content, ControlTable table);

// ---------------------------------------------------------------- windows

// Base of every window: a fixed content area of the table's size under the
// application's menu bar, white, with a title and a close button only.
// Closing destroys the window.  Event_Activate runs each time the window
// becomes active; Return clicks the default button.
class Window : public QMainWindow {
    Q_OBJECT
public:
    Window(const WindowDesign& design, ControlTable table);
    const Controls& controls() const { return controls_; }
    QWidget* content() const { return content_; }

    // Width may be allowed to differ from the designed one (analysis windows)
    // and height may be resizable (bubble-dew point window).
    void allowHeightResize(int minimumHeight, int maximumHeight);
    void setContentWidth(int width);
    void centreOnScreen();

protected:
    virtual void Event_Activate() {}
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

    Controls controls_;

private:
    QWidget* content_;
    bool inOwnDialog_ = false;   // deactivated by a modal dialog of its own
};

// Opens the one window of kind W: creates it if none exists, shows it and
// brings it to the front.
template <class W>
QPointer<W>& instanceOf()
{
    static QPointer<W> instance;
    return instance;
}

template <class W>
W* open()
{
    QPointer<W>& instance = instanceOf<W>();
    if (!instance)
        instance = new W;
    instance->show();
    instance->raise();
    instance->activateWindow();
    return instance;
}

// The existing window of kind W, or null.
template <class W>
W* existing()
{
    return instanceOf<W>().data();
}

// Leaves every radio button of the member's group unselected (an exclusive
// group refuses to let its selected button go otherwise).
void deselectGroup(QRadioButton* member);

// ---------------------------------------------------------------- numbers

// Number of a text: blanks trimmed, C-locale decimal form with optional sign
// and exponent.  Anything else, and anything not finite, reads 0.
double readNumber(const QString& text);
double readNumber(const QLineEdit* field);

// Text of a number: the shortest text that reads back to the same double;
// never rounded.
QString numberText(double value);

// Whether a routine's value is a result to show: a finite number.  The
// caloric routines give NaN where they have none.
bool isResult(double value);

// Readies result labels for their values.  Where any value is no result,
// each label shows "no result" in red at 14 pt and the function returns
// false; otherwise each label gets back its own colour and size and the
// function returns true, for the caller to write the values.
bool acceptResult(std::initializer_list<QLabel*> labels, std::initializer_list<double> values);
// The same for a procedure's status: Ok is a result, anything else none.
bool acceptResult(std::initializer_list<QLabel*> labels, Procedures::Status status);
inline const QString NoResultText = QStringLiteral("no result");

// ---------------------------------------------------------------- showing numbers

// Shows a number in a label, with an optional caption before it and unit
// after it, so that the whole text fits the label's width at its font:
// - the shortest round-trip text of the value when it fits;
// - otherwise the value rounded (never cut) to the most significant digits
//   that fit, always in exponent form with its sign ("2.49433881e-06");
// - never fewer than 4 significant digits: when even those do not fit, the
//   label's font steps down a point at a time until they do.  The next
//   number starts again from the label's own size.
// The full text stays one step away: the label's tool tip shows it, its text
// can be selected with the mouse, and Copy on the focused label copies it.
void showNumber(QLabel* label, double value, const QString& before = {}, const QString& after = {});

// The text of `value`, caption and unit included, that fits `width` pixels
// at `metrics` by the rule above; empty when not even 4 significant digits
// fit.
QString fittedNumberText(double value, const QFontMetricsF& metrics, double width,
                         const QString& before = {}, const QString& after = {});

// The full round-trip text of the number a label shows through showNumber;
// the label's own text when it shows anything else.
QString fullNumberText(const QLabel* label);

// The label's text with its number in full (caption and unit included), as
// its tool tip shows it; the label's own text when it shows no number.
QString fullText(const QLabel* label);

// The number a label shows, read from its full text (0 for anything else).
double shownNumber(const QLabel* label);

// Puts the full text of the number a label shows on the clipboard.
void copyFullNumber(const QLabel* label);

// Pixels a label has for its text on one line.
int textWidth(const QLabel* label);

// Shows a text that must be read whole (a caption, a file name) at the
// label's design size `pointSize`, stepped down until it fits on one line.
void fitText(QLabel* label, int pointSize);

// The text a list box shows in a cell: a number text by the rule of
// showNumber for the cell's width (the full text is the cell's tool tip),
// anything else as it is.  `font`, when given, receives the cell's font.
QString shownCellText(const QAbstractItemView* view, const QModelIndex& index, QFont* font = nullptr);

// A temperature as entered in a field, with the unit its buttons select: the
// number in degrees Celsius when Celsius is selected, in kelvin when Kelvin
// is (0 K when neither is).
Procedures::TemperatureEntry readTemperature(const QLineEdit* field, const QRadioButton* celsius, const QRadioButton* kelvin);
// The same in kelvin: x + 273.15 when Celsius is selected, x when Kelvin is.
// Both on the equation's scale: an entry on ITS-90 (the setting) converted.
double readKelvin(const QLineEdit* field, const QRadioButton* celsius, const QRadioButton* kelvin);
// Converts the number typed in a temperature field to the other unit
// (to degrees Celsius when `toCelsius`, else to kelvin); a field without a
// number stays as it is.
void convertTemperatureEntry(QLineEdit* field, bool toCelsius);
// A converted entry's text, rounded to 15 significant digits so that the
// typed digits come back without binary noise.
QString typedNumberText(double converted);

// A temperature of the equation (K) as the windows show it: on ITS-90 where
// the setting says so.
double shownTemperature(double T68);


// Text colour and size of a label at run time.
void setTextStyle(QLabel* label, const char* colour, int pt);
QString textColour(const QLabel* label);   // "#rrggbb"

// Unit texts that replace the plain design texts on activation.
inline const QString CubicCmPerMol = QStringLiteral("cm\u00B3/mol");
inline const QString GramPerCubicCm = QStringLiteral("g/cm\u00B3");
inline const QString KelvinText = QStringLiteral("Kelvin");
inline const QString CelsiusText = QStringLiteral("\u00B0Celsius");
inline const QString WarningPrefix = QStringLiteral("warning: put a number for ");

} // namespace Kit
