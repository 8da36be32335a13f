// Every number on screen fits its label or list cell and reads back to the
// computed value within the digits it shows; the full text is one step
// away.  Hostile values go through the windows' own handlers where a user can
// reach them, and through the shared show function on the real labels
// otherwise.
#include "App.h"
#include "NumberForm.h"
#include "Settings.h"
#include "BubbleDewPoint.h"
#include "FugacityWindow.h"
#include "Globals.h"
#include "Isochore.h"
#include "LiquidVapourEq.h"
#include "MathAnal.h"
#include "MathAnalT.h"
#include "PanelTestSupport.h"
#include "PressuresWindow.h"
#include "Selection.h"
#include "Start.h"
#include "TemperatureWindow.h"
#include "Thermo1.h"
#include "Thermo2.h"
#include "Thermo3.h"
#include "VolumeWindow.h"
#include "WindowTestSupport.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMenuBar>
#include <QStyle>
#include <QTreeView>

#include <cmath>
#include <limits>
#include <vector>

using namespace TestKit;

namespace {

// Values fed to every number label and list: very small and negative, long fractional digits, the
// largest finite double, NaN and infinity. Each must pass ruleBroken at the label's design size.
const double Hostile[] = {
    -1.2345678901234567e-300, 2.4943388074185397e-06, 1000.8488888888889, 1.7976931348623157e+308,
    std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
};

// Texts around numbers that several entries in Windows share. They must match, byte for byte and
// including the leading space, what the windows write, or ruleBroken reports "caption or unit
// lost".
const QString CmPerMol = QStringLiteral(" cm\u00B3/mol");
const QString Hint = QStringLiteral("corresponding density = ");

// A label that shows numbers, with the caption before and the unit after
// the number inside its own text.
struct NumberLabel {
    // The object name looked up in the window's controls. The texts before and after are left
    // empty for a bare number.
    const char* name;
    QString before;
    QString after;
};

// Labels of the shared state panel. withPanel appends them to the own labels of the four
// state-point windows.
const std::vector<NumberLabel> PanelLabels = {
    {"ResultPV", {}, {}},
    {"Density1", Hint, QStringLiteral(" g/cm\u00B3")},
    {"Density2", Hint, QStringLiteral(" g/cm\u00B3")},
    {"satliq", QStringLiteral("liquid = "), CmPerMol},
    {"satvap", QStringLiteral("vapour = "), CmPerMol},
};

// Takes its argument by value and returns it extended, so each Windows entry owns its own vector.
std::vector<NumberLabel> withPanel(std::vector<NumberLabel> own)
{
    own.insert(own.end(), PanelLabels.begin(), PanelLabels.end());
    return own;
}

// Every window with the labels and lists in which it shows numbers.
struct WindowKind {
    const char* name;
    // Opens and activates the window; the table supplies the design point size of each label.
    Kit::Window* (*open)();
    Kit::ControlTable (*table)();
    std::vector<NumberLabel> labels;
    // Object names of the window's tree views, whose cells listRuleBroken checks.
    std::vector<const char*> lists;
};

// Opens and activates a window. As a plain function it fits WindowKind::open.
template <class W>
Kit::Window* openWindow()
{
    W* w = Kit::open<W>();
    activate(w);
    return w;
}

// Every window that shows numbers, with its labels and lists. The order sets the data rows of
// everyNumberLabel_hostileValues. TemperatureWindow spells its unit "cm3/mol" as that window
// writes it.
const WindowKind Windows[] = {
    {"PressuresWindow", openWindow<PressuresWindow>, PressuresWindow::controlTable,
     {{"Result", {}, {}},
      {"Density", Hint, QStringLiteral(" g/cm\u00B3")},
      {"liquidlimit", QStringLiteral("  Vm (liquid) < "), CmPerMol},
      {"vapourlimit", QStringLiteral("  Vm (vapour) > "), CmPerMol}},
     {}},
    {"VolumeWindow", openWindow<VolumeWindow>, VolumeWindow::controlTable, {{"Result", {}, {}}, {"DensityResult", {}, {}}}, {}},
    {"MathAnal", openWindow<MathAnal>, MathAnal::controlTable,
     {{"StateT", QStringLiteral("T = "), QStringLiteral(" K")}, {"StateP", QStringLiteral("P = "), QStringLiteral(" MPa")}},
     {"ListBox1"}},
    {"TemperatureWindow", openWindow<TemperatureWindow>, TemperatureWindow::controlTable,
     {{"Result", {}, {}},
      {"Density", Hint, QStringLiteral(" g/cm\u00B3")},
      {"liquidlimit", QStringLiteral("  Vm (liquid) < "), QStringLiteral(" cm3/mol")},
      {"vapourlimit", QStringLiteral("  Vm (vapour) > "), QStringLiteral(" cm3/mol")}},
     {}},
    {"MathAnalT", openWindow<MathAnalT>, MathAnalT::controlTable,
     {{"StateV", QStringLiteral("V = "), CmPerMol}, {"StateP", QStringLiteral("P = "), QStringLiteral(" MPa")}},
     {"ListBox1"}},
    {"Isochore", openWindow<Isochore>, Isochore::controlTable, {{"ResultV", {}, {}}, {"ResultV1", {}, {}}}, {"ListBox1"}},
    {"FugacityWindow", openWindow<FugacityWindow>, FugacityWindow::controlTable,
     withPanel({{"FugacityResult", {}, {}}, {"CoefficientResult", {}, {}}}), {}},
    {"Thermo1", openWindow<Thermo1>, Thermo1::controlTable, withPanel({{"Result", {}, {}}, {"Result1", {}, {}}}), {}},
    {"Thermo2", openWindow<Thermo2>, Thermo2::controlTable, withPanel({{"Result", {}, {}}}), {}},
    {"Thermo3", openWindow<Thermo3>, Thermo3::controlTable, withPanel({{"Result", {}, {}}}), {}},
    {"BubbleDewPoint", openWindow<BubbleDewPoint>, BubbleDewPoint::controlTable,
     {{"Answer", {}, {}}, {"Tensions", {}, {}}, {"MolarV1", {}, {}}, {"MolarV2", {}, {}}, {"Dens1", {}, {}},
      {"Dens2", {}, {}}, {"Fuga1", {}, {}}, {"Fuga2", {}, {}}},
     {}},
    {"LiquidVapourEq", openWindow<LiquidVapourEq>, LiquidVapourEq::controlTable,
     {{"Answer", {}, {}}, {"tensions", {}, {}}, {"frac1", {}, {}}, {"frac2", {}, {}}, {"MolarV1", {}, {}},
      {"MolarV2", {}, {}}, {"Dens1", {}, {}}, {"Dens2", {}, {}}, {"nummerTh", {}, {}},
      {"Density", Hint, QStringLiteral(" g/cm\u00B3")}},
     {}},
};

// A linear search by name. An unknown name aborts the whole run through qFatal rather than failing
// a single case.
const WindowKind& kindNamed(const char* name)
{
    for (const WindowKind& kind : Windows)
        if (qstrcmp(kind.name, name) == 0)
            return kind;
    qFatal("no window kind %s", name);
}

// The design point size of a control from its table, or 0 when the control is absent. In
// ruleBroken a 0 turns off both font checks.
int designSize(Kit::ControlTable table, const QString& name)
{
    for (const Kit::Control& c : table)
        if (name == QString::fromUtf8(c.name))
            return c.pt;
    return 0;
}

// Significant digits of the shortest round-trip text of a value.
int shortestDigits(double value)
{
    // Counts the digits before the 'e' in the shortest round-trip exponent text. For example, 0.1
    // gives "1e-01", one digit; the sign and the decimal point are not digits.
    const QString e = QString::number(value, 'e', QLocale::FloatingPointShortest);
    int digits = 0;
    for (QChar c : e.left(e.indexOf(QLatin1Char('e'))))
        digits += c.isDigit();
    return digits;
}

// Significant digits of a number text (leading zeros of a fixed text are
// none).
int digitsOf(const QString& number)
{
    // Leading zeros are skipped but trailing ones count. "-0.00151485384" has 9 digits and
    // "1000.000000" has 10. A text of zeros alone counts as 1.
    const int e = number.indexOf(QLatin1Char('e'));
    const QString mantissa = e < 0 ? number : number.left(e);
    int digits = 0;
    bool leading = true;
    for (QChar c : mantissa) {
        if (!c.isDigit())
            continue;
        if (leading && c == QLatin1Char('0'))
            continue;
        leading = false;
        ++digits;
    }
    return std::max(digits, 1);
}

// The program's own fixed-notation and exponent formatters, used to build the exact text expected
// at a given number of digits.
QString fixed(double value, int digits) { return QString::fromStdString(Procedures::FixedText(value, digits)); }
QString exponent(double value, int digits) { return QString::fromStdString(Procedures::ExponentText(value, digits)); }

// Checks one shown text against the value it stands for, by the rule: it
// fits `width` pixels at `font`; it is the shortest round-trip text, or the
// value rounded to the most digits that fit in fixed notation where its
// size allows (at least 6 digits), else in exponent form (at least 4); the
// font is the design size unless not even that fits at the next larger one.
// Returns what is wrong, or nothing.
QString ruleBroken(const QString& shown, const QFont& font, int width, int designPt, double value,
                   const QString& before = {}, const QString& after = {})
{
    // Context added to every failure: the shown text, the full value, the measured width, the
    // available width and the point size.
    const QString where = QStringLiteral(" [\"%1\" for %2, %3 of %4 px at %5 pt]")
                              .arg(shown, Kit::numberText(value))
                              .arg(QFontMetrics(font).horizontalAdvance(shown))
                              .arg(width)
                              .arg(font.pointSize());
    // The checks run in order: caption and unit, fit, exact full text, non-finite values, the
    // branch for the chosen notation, read-back, and finally the font step.
    if (!shown.startsWith(before) || !shown.endsWith(after))
        return QStringLiteral("caption or unit lost") + where;
    if (QFontMetrics(font).horizontalAdvance(shown) > width)
        return QStringLiteral("does not fit") + where;
    const QString number = shown.mid(before.size(), shown.size() - before.size() - after.size());
    // When the full text itself is shown, only an unneeded font change can be wrong.
    if (number == Kit::numberText(value))
        return designPt > 0 && font.pointSize() != designPt ? QStringLiteral("font changed for a text that fits") + where : QString();
    // NaN and infinities must appear as their full text ("nan", "-inf" in rule_onALabel), so a
    // changed non-finite text fails here.
    if (!std::isfinite(value))
        return QStringLiteral("non-finite value changed") + where;
    const QFontMetricsF metrics(font);
    // Measures with float metrics and includes the caption and unit, unlike the integer-width fit
    // check above.
    const auto fits = [&](const QString& n) { return metrics.horizontalAdvance(before + n + after) <= width; };
    const int digits = digitsOf(number);
    const bool isFixed = number.indexOf(QLatin1Char('e')) < 0;
    const bool fixedSuits = Procedures::FixedSuits(value);
    // Fixed branch. For example, 21.029903512345 in 100 px shows "21.02990351": 10 digits, at
    // least the 6 required, equal to the value rounded to 10 digits, and 11 digits would not fit.
    if (isFixed) {
        if (!fixedSuits)
            return QStringLiteral("fixed notation for a value of this size") + where;
        if (digits < Procedures::FewestFixedDigits)
            return QStringLiteral("fewer than 6 digits in fixed notation") + where;
        if (number != fixed(value, digits))
            return QStringLiteral("not the value rounded to its digits") + where;
        // Growth is demanded only below the shortest round-trip digit count; a text already that
        // precise need not get longer.
        if (digits < shortestDigits(value) && fits(fixed(value, digits + 1)))
            return QStringLiteral("one more digit would fit") + where;
    } else {
        // An exponent text is wrong where the size suits fixed notation and 6 fixed digits would
        // fit. Otherwise it needs at least FewestDigits digits, rounded, and as many as fit.
        if (fixedSuits && fits(fixed(value, Procedures::FewestFixedDigits)))
            return QStringLiteral("an exponent where fixed notation fits") + where;
        if (digits < Procedures::FewestDigits)
            return QStringLiteral("fewer than 4 digits") + where;
        if (number != exponent(value, digits))
            return QStringLiteral("not the value rounded to its digits") + where;
        if (digits < shortestDigits(value) && fits(exponent(value, digits + 1)))
            return QStringLiteral("one more digit would fit") + where;
    }
    const double back = number.toDouble();   // infinite where rounding passes the largest double
    // The number must lie within half a unit of its last digit. For "2.49433881e-06" (9 digits),
    // with DecimalExponent giving -6, the unit is 1e-14 and the tolerance is 5e-15, widened by
    // 1e-9 relative.
    if (std::isfinite(back) && std::abs(back - value) > 0.5 * std::pow(10.0, Procedures::DecimalExponent(value) - (digits - 1)) * (1 + 1e-9))
        return QStringLiteral("does not read back within its digits") + where;
    // A font below its design size is allowed only if one point larger could hold neither 6 fixed
    // digits (where fixed notation suits) nor 4 exponent digits. The "4 digits need a smaller
    // font" row expects 14 pt from a design size of 16.
    if (designPt > 0 && font.pointSize() < designPt) {
        QFont larger = font;
        larger.setPointSize(font.pointSize() + 1);
        const QFontMetricsF m(larger);
        const auto fitsLarger = [&](const QString& n) { return m.horizontalAdvance(before + n + after) <= width; };
        if ((fixedSuits && fitsLarger(fixed(value, Procedures::FewestFixedDigits))) || fitsLarger(exponent(value, Procedures::FewestDigits)))
            return QStringLiteral("font stepped down further than needed") + where;
    }
    return {};
}

QString labelRuleBroken(const QLabel* label, int designPt, double value, const QString& before, const QString& after)
{
    const QString broken = ruleBroken(label->text(), label->font(), label->contentsRect().width(), designPt, value, before, after);
    if (!broken.isEmpty())
        return label->objectName() + QStringLiteral(": ") + broken;
    // Beyond the rule, the label must keep its full number text, and its tool tip must be that
    // number with the caption and unit around it.
    if (Kit::fullNumberText(label) != Kit::numberText(value) || label->toolTip() != before + Kit::numberText(value) + after)
        return label->objectName() + QStringLiteral(": full text lost");
    return {};
}

// Checks every number label of a window that shows a number now, against the
// full number the label holds (the window's own value).
QString windowRuleBroken(const Kit::Window* w, const WindowKind& kind)
{
    // Labels that are empty, or whose full text is not a number (a caption alone, "error"), are
    // skipped. The first broken label is returned.
    for (const NumberLabel& n : kind.labels) {
        const QLabel* label = w->controls().label(QString::fromLatin1(n.name));
        bool isNumber = false;
        const double value = Kit::fullNumberText(label).toDouble(&isNumber);
        if (label->text().isEmpty() || !isNumber)
            continue;
        const QString broken = labelRuleBroken(label, designSize(kind.table(), label->objectName()), value, n.before, n.after);
        if (!broken.isEmpty())
            return broken;
    }
    return {};
}

// Width a list cell has for its text: the column less the style's text
// margin on either side.
int cellTextWidth(const QTreeView* view, int column)
{
    // The focus frame margin plus one pixel is taken off each side of the column.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return view->columnWidth(column) - 2 * margin;
}

// Checks the first rows of a list: every number cell by the rule, never an
// ellipsis, the full text as the cell's tool tip.
// A list's numbers: every cell fits its column and reads back within the
// precision shown; a column of numbers shows one form, fixed notation at
// one number of decimals or exponent form at one number of digits.
QString listRuleBroken(const QTreeView* view, int rows)
{
    // An elided cell would hide digits behind an ellipsis, so any elide mode other than none fails
    // the whole list.
    if (view->textElideMode() != Qt::ElideNone)
        return QStringLiteral("the list elides");
    const QAbstractItemModel* model = view->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        QString form;
        // Only the first rows cells are checked. Form records the first numeric cell's form for
        // each column.
        for (int row = 0; row < std::min(rows, model->rowCount()); ++row) {
            const QModelIndex index = model->index(row, column);
            const QString full = index.data().toString();
            if (index.data(Qt::ToolTipRole).toString() != full)
                return QStringLiteral("cell tool tip is not the full text");
            bool isNumber = false;
            const double value = full.toDouble(&isNumber);
            // Each cell's tool tip is checked first; cells that are not finite numbers are skipped
            // after that.
            if (!isNumber || !std::isfinite(value))
                continue;
            QFont font;
            const QString shown = Kit::shownCellText(view, index, &font);
            const QString where = QStringLiteral("row %1, column %2: \"%3\" for %4").arg(row).arg(column).arg(shown, full);
            // A row of text (not of numbers) shows each cell by the rule of a label.
            const auto* list = qobject_cast<const Kit::TextListModel*>(model);
            // In a TextListModel, a NaN from number() marks a cell of a text row. Such cells
            // follow the label rule, with the view's font size as the design size; numeric cells
            // follow the column rule below.
            if (list && std::isnan(list->number(row, column))) {
                const QString broken = ruleBroken(shown, font, cellTextWidth(view, column), view->font().pointSize(), value);
                if (!broken.isEmpty())
                    return where + QStringLiteral(": ") + broken;
                continue;
            }
            if (QFontMetrics(font).horizontalAdvance(shown) > cellTextWidth(view, column))
                return where + QStringLiteral(": does not fit");
            const int e = shown.indexOf(QLatin1Char('e'));
            const int point = shown.indexOf(QLatin1Char('.'));
            // The form key is "e" plus the digit count for exponent text, or "f" plus the decimal
            // count for fixed text. For example, "12.345" gives f3. Every cell in a column must
            // share the key of the first.
            const QString thisForm = e >= 0 ? QStringLiteral("e%1").arg(digitsOf(shown))
                                            : QStringLiteral("f%1").arg(point < 0 ? 0 : shown.size() - point - 1);
            if (form.isEmpty())
                form = thisForm;
            else if (form != thisForm)
                return where + QStringLiteral(": another form than the column's (%1, %2)").arg(form, thisForm);
            const double back = shown.toDouble();
            if (!std::isfinite(back))
                continue;
            // For fixed text, the unit is one step of the last decimal: 1e-3 for "12.345", giving
            // a tolerance of 5e-4. A few epsilons of the value are added for the rounding of
            // reading the text back.
            const double unit = e >= 0 ? std::pow(10.0, Procedures::DecimalExponent(value) - (digitsOf(shown) - 1))
                                       : std::pow(10.0, -(point < 0 ? 0 : shown.size() - point - 1));
            // Half a unit of the last digit shown, and the rounding of the text read back.
            if (std::abs(back - value) > 0.5 * unit * (1 + 1e-9) + 4 * std::numeric_limits<double>::epsilon() * std::abs(value))
                return where + QStringLiteral(": does not read back within its digits");
        }
    }
    return {};
}

// Opens the window of a procedure through the selection window.
void choose(const char* procedure)
{
    // Opens the selection window, picks the procedure's radio button and presses PushButton1.
    // statePointWindows_byTheirHandlers then looks up the window this opens among the top-level
    // widgets.
    Selection* s = Kit::open<Selection>();
    activate(s);
    click(s->controls().radio(procedure));
    click(s->controls().button("PushButton1"));
}

} // namespace

class NumberDisplayTest : public QObject {
    Q_OBJECT

private slots:
    // Resets the shared globals before each case, so values typed in one case cannot reach the
    // next.
    void init() { Globals::ResetSharedState(); }
    void cleanup() { closeAllWindows(); }

    // The rule on a bare label: full text when it fits, else rounded digits
    // in exponent form, else a smaller font; the next number that fits comes
    // back at the label's own size.
    // The "Significant digits" setting: every label and list shows, copies
    // and saves the numbers at that many digits, in the same form; the
    // tool tip keeps the full number.
    void significantDigitsSetting()
    {
        QLabel label;
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(16);
        label.setFont(font);
        label.setGeometry(0, 0, 300, 25);
        // Six significant digits. The label shows "21.0299 MPa" and keeps the full number in its
        // tool tip, and list cells at 6 digits are what Copy and Save write. A setting of 0 brings
        // back the full text in both.
        Kit::Settings s = Kit::settings();
        s.digits = 6;
        Kit::setSettings(s);
        Kit::showNumber(&label, 21.029903512345, {}, QStringLiteral(" MPa"));
        QCOMPARE(label.text(), QStringLiteral("21.0299 MPa"));
        QCOMPARE(label.toolTip(), QStringLiteral("21.029903512345 MPa"));
        Kit::showNumber(&label, 1.2345678e-7);
        QCOMPARE(label.text(), QStringLiteral("1.23457e-07"));
        Kit::TextListModel list(2);
        list.addNumberRows({25.0, 1.2345678901, 30.0, 1497.28123});
        QCOMPARE(list.cell(1, 1), QStringLiteral("1497.28"));   // what Copy and Save write
        s.digits = 0;
        Kit::setSettings(s);
        QCOMPARE(list.cell(1, 1), QStringLiteral("1497.28123"));
        Kit::showNumber(&label, 21.029903512345);
        QCOMPARE(label.text(), QStringLiteral("21.029903512345"));
    }

    // Each row gives the label width in pixels, the design point size, the value, and the expected
    // text and point size. In "rounding carries", 999.9999999763533 rounded to 10 digits becomes
    // "1000.000000".
    void rule_onALabel_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("pt");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("shownPt");
        QTest::newRow("fits") << 200 << 16 << 0.1 << "0.1" << 16;
        QTest::newRow("shortest fits") << 200 << 16 << 2.4943388074185397e-06 << "2.4943388074185396e-06" << 16;
        QTest::newRow("rounded, not cut") << 120 << 16 << 2.4943388074185397e-06 << "2.49433881e-06" << 16;
        QTest::newRow("rounding carries") << 100 << 16 << 999.9999999763533 << "1000.000000" << 16;
        QTest::newRow("negative keeps its sign") << 120 << 16 << -0.0015148538373358786 << "-0.00151485384" << 16;
        QTest::newRow("fixed where the size allows") << 100 << 16 << 21.029903512345 << "21.02990351" << 16;
        QTest::newRow("an exponent below 1e-4") << 100 << 16 << 1.2345678901234e-5 << "1.234568e-05" << 16;
        QTest::newRow("large exponent") << 120 << 16 << 1.7976931348623157e+308 << "1.797693e+308" << 16;
        QTest::newRow("4 digits need a smaller font") << 80 << 16 << -1.2345678901234567e-300 << "-1.235e-300" << 14;
        QTest::newRow("nan as it is") << 80 << 16 << std::numeric_limits<double>::quiet_NaN() << "nan" << 16;
        QTest::newRow("-inf as it is") << 80 << 16 << -std::numeric_limits<double>::infinity() << "-inf" << 16;
    }
    void rule_onALabel()
    {
        QFETCH(int, width);
        QFETCH(int, pt);
        QFETCH(double, value);
        QFETCH(QString, shown);
        QFETCH(int, shownPt);
        QLabel label;
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(pt);
        label.setFont(font);
        label.setGeometry(0, 0, width, 25);
        Kit::showNumber(&label, value);
        QCOMPARE(label.text(), shown);
        QCOMPARE(label.font().pointSize(), shownPt);
        QVERIFY2(labelRuleBroken(&label, pt, value, {}, {}).isEmpty(), qPrintable(labelRuleBroken(&label, pt, value, {}, {})));

        // After any row, showing 1.5 must bring the font back to its design size, so a
        // stepped-down font does not stick to the label.
        Kit::showNumber(&label, 1.5);
        QCOMPARE(label.text(), QStringLiteral("1.5"));
        QCOMPARE(label.font().pointSize(), pt);
    }

    // The fit counts the caption and the unit around the number.
    void rule_countsCaptionAndUnit()
    {
        QLabel label;
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(12);
        label.setFont(font);
        label.setGeometry(0, 0, 200, 20);
        // The fit counts the caption and the unit, while the full text still holds the unrounded
        // number between them.
        Kit::showNumber(&label, 2.4943388074185397e-06, Hint, QStringLiteral(" g/cm\u00B3"));
        QVERIFY2(labelRuleBroken(&label, 12, 2.4943388074185397e-06, Hint, QStringLiteral(" g/cm\u00B3")).isEmpty(), qPrintable(label.text()));
        QVERIFY(label.text().startsWith(Hint + QStringLiteral("2.49")));
        QCOMPARE(Kit::fullText(&label), Hint + QStringLiteral("2.4943388074185396e-06 g/cm\u00B3"));
    }

    // Each window's number labels with each hostile value, through the
    // shared show function on the real labels.
    void everyNumberLabel_hostileValues_data()
    {
        QTest::addColumn<int>("window");
        // One data row per Windows entry, passed by index.
        for (int i = 0; i < int(std::size(Windows)); ++i)
            QTest::newRow(Windows[i].name) << i;
    }
    void everyNumberLabel_hostileValues()
    {
        QFETCH(int, window);
        const WindowKind& kind = Windows[window];
        Kit::Window* w = kind.open();
        for (const NumberLabel& n : kind.labels) {
            QLabel* label = w->controls().label(QString::fromLatin1(n.name));
            QVERIFY2(label, n.name);
            const int pt = designSize(kind.table(), label->objectName());
            for (double value : Hostile) {
                // Each hostile value goes straight through the shared show function onto the real
                // label, then is checked at the label's design size.
                Kit::showNumber(label, value, n.before, n.after);
                const QString broken = labelRuleBroken(label, pt, value, n.before, n.after);
                QVERIFY2(broken.isEmpty(), qPrintable(broken));
            }
        }
        for (const char* name : kind.lists) {
            QTreeView* view = w->controls().list(QString::fromLatin1(name));
            Kit::TextListModel* model = w->controls().listModel(QString::fromLatin1(name));
            // Each list is refilled with all 36 pairs of hostile values as two text columns, then
            // checked over every row.
            model->removeAllRows();
            for (double a : Hostile)
                for (double b : Hostile)
                    model->addRow({Kit::numberText(a), Kit::numberText(b)});
            const QString broken = listRuleBroken(view, model->rowCount());
            QVERIFY2(broken.isEmpty(), qPrintable(broken));
        }
    }

    // The cases users met, and hostile values typed into the windows, shown
    // by the windows' own handlers.
    void pressureWindow_typedAndComputed_data()
    {
        QTest::addColumn<QString>("volume");
        QTest::addColumn<QString>("temperature");
        QTest::newRow("1e9 cm3/mol, 300 K: 2.49e-06 MPa") << "1e9" << "300";
        QTest::newRow("tiny volume") << "2.4943388074185397e-06" << "300";
        QTest::newRow("long volume and temperature") << "1000.8488888888889" << "1000.8488888888889";
        QTest::newRow("largest volume") << "1.7976931348623157e+308" << "300";
        QTest::newRow("negative volume") << "-1.2345678901234567e-300" << "2.4943388074185397e-06";
    }
    void pressureWindow_typedAndComputed()
    {
        QFETCH(QString, volume);
        QFETCH(QString, temperature);
        Kit::Window* w = openWindow<PressuresWindow>();
        type(w->controls().field("dataEntry"), volume);
        type(w->controls().field("dataEntry1"), temperature);
        click(w->controls().button("calculate"));
        QVERIFY2(windowRuleBroken(w, kindNamed("PressuresWindow")).isEmpty(), qPrintable(windowRuleBroken(w, kindNamed("PressuresWindow"))));
        // At 1e9 cm³/mol and 300 K, the full text must equal Haar_Pressure(300, 1e9), and the
        // shown text must use exponent form ending in e-06.
        if (volume == QStringLiteral("1e9")) {
            QCOMPARE(Kit::fullNumberText(w->controls().label("Result")), Kit::numberText(Globals::Haar_Pressure(300, 1e9)));
            QVERIFY2(w->controls().label("Result")->text().endsWith(QStringLiteral("e-06")), qPrintable(w->controls().label("Result")->text()));
        }

        // The isochore shows the typed volume and its density.
        click(w->controls().button("PushButton1"));
        Isochore* isochore = Kit::existing<Isochore>();
        activate(isochore);
        QVERIFY2(windowRuleBroken(isochore, kindNamed("Isochore")).isEmpty(), qPrintable(windowRuleBroken(isochore, kindNamed("Isochore"))));
        if (Kit::readNumber(volume) > 0)
            QCOMPARE(Kit::fullNumberText(isochore->controls().label("ResultV")), Kit::numberText(Kit::readNumber(volume)));
    }

    void volumeAndTemperatureWindows_andTheirAnalyses()
    {
        // 0.001 MPa and 300 K: a vapour density of 7.2e-06 g/cm3.
        Kit::Window* v = openWindow<VolumeWindow>();
        // Choice0 is picked before calculate. At 0.001 MPa and 300 K, the density shown must
        // exceed 7e-6.
        type(v->controls().field("dataEntryP"), "0.001");
        type(v->controls().field("dataEntryT"), "300");
        click(v->controls().radio("Choice0"));
        click(v->controls().button("calculate"));
        QVERIFY(Kit::shownNumber(v->controls().label("DensityResult")) > 7e-6);
        QVERIFY2(windowRuleBroken(v, kindNamed("VolumeWindow")).isEmpty(), qPrintable(windowRuleBroken(v, kindNamed("VolumeWindow"))));

        type(v->controls().field("dataEntryP"), "2.4943388074185397e-06");
        type(v->controls().field("dataEntryT"), "1000.8488888888889");
        // The analysis window opens from the long temperature and tiny pressure just typed. Its
        // list is checked over 501 rows, and the MathAnalT list later over 1001.
        click(v->controls().button("Analysis"));
        Kit::Window* a = Kit::existing<MathAnal>();
        activate(a);
        click(a->controls().button("calculate"));
        QVERIFY2(windowRuleBroken(a, kindNamed("MathAnal")).isEmpty(), qPrintable(windowRuleBroken(a, kindNamed("MathAnal"))));
        // The full text of StateT is compared literally, caption and unit included.
        QCOMPARE(Kit::fullText(a->controls().label("StateT")), QStringLiteral("T = 1000.848888888889 K"));
        QVERIFY2(listRuleBroken(a->controls().list("ListBox1"), 501).isEmpty(), qPrintable(listRuleBroken(a->controls().list("ListBox1"), 501)));

        Kit::Window* t = openWindow<TemperatureWindow>();
        type(t->controls().field("dataEntry"), "1000.8488888888889");
        type(t->controls().field("dataEntry1"), "2.4943388074185397e-06");
        click(t->controls().radio("Choice0"));
        click(t->controls().button("calculate"));
        QVERIFY2(windowRuleBroken(t, kindNamed("TemperatureWindow")).isEmpty(), qPrintable(windowRuleBroken(t, kindNamed("TemperatureWindow"))));
        click(t->controls().button("Analysis"));
        Kit::Window* at = Kit::existing<MathAnalT>();
        activate(at);
        click(at->controls().button("calculate"));
        QVERIFY2(windowRuleBroken(at, kindNamed("MathAnalT")).isEmpty(), qPrintable(windowRuleBroken(at, kindNamed("MathAnalT"))));
        QVERIFY2(listRuleBroken(at->controls().list("ListBox1"), 1001).isEmpty(), qPrintable(listRuleBroken(at->controls().list("ListBox1"), 1001)));
    }

    void isochoreList_byItsHandler()
    {
        Kit::Window* p = openWindow<PressuresWindow>();
        type(p->controls().field("dataEntry"), "18.07734285631749");
        click(p->controls().button("PushButton1"));
        Kit::Window* w = Kit::existing<Isochore>();
        activate(w);
        // From 20 to 30 in steps of 0.1, both ends included, gives the 101 rows checked.
        type(w->controls().field("minimum"), "20");
        type(w->controls().field("maximum"), "30");
        type(w->controls().field("interval"), "0.1");
        click(w->controls().button("calculate"));
        QCOMPARE(w->controls().listModel("ListBox1")->rowCount(), 101);
        QVERIFY2(listRuleBroken(w->controls().list("ListBox1"), 101).isEmpty(), qPrintable(listRuleBroken(w->controls().list("ListBox1"), 101)));
        QVERIFY2(windowRuleBroken(w, kindNamed("Isochore")).isEmpty(), qPrintable(windowRuleBroken(w, kindNamed("Isochore"))));
    }

    // The state-point windows: the vapour viscosity of 9.9e-06 Pa·s and the
    // other results of a state point, with hostile temperatures in the panel.
    void statePointWindows_byTheirHandlers_data()
    {
        QTest::addColumn<QByteArray>("procedure");
        QTest::addColumn<QByteArray>("window");
        QTest::newRow("fugacity") << QByteArray("Fugacities") << QByteArray("FugacityWindow");
        QTest::newRow("Gibbs energy") << QByteArray("GibbsEnergy") << QByteArray("Thermo1");
        QTest::newRow("heat capacity") << QByteArray("HeatCapacityP") << QByteArray("Thermo2");
        QTest::newRow("viscosity") << QByteArray("Viscosity") << QByteArray("Thermo3");
    }
    void statePointWindows_byTheirHandlers()
    {
        QFETCH(QByteArray, procedure);
        QFETCH(QByteArray, window);
        choose(procedure.constData());
        Kit::Window* w = nullptr;
        // Finds the visible top-level widget whose object name is the window's. The cast assumes
        // choose opened a Kit::Window.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QString::fromLatin1(window) && top->isVisible())
                w = static_cast<Kit::Window*>(top);
        QVERIFY(w);
        activate(w);
        const WindowKind& kind = kindNamed(window.constData());
        using namespace PanelTest;
        // State by temperature and pressure: 300 K and 0.001 MPa. The viscosity window must show
        // about 9.9e-6, within 0.1e-6. For Thermo1, switching to kJkg re-shows the result, which
        // is checked again.
        enterState(w, Mode::TP, Unit::Kelvin, "300", "0.001");
        calculate(w);
        QCOMPARE(text(w, "warning"), QString());
        QVERIFY2(windowRuleBroken(w, kind).isEmpty(), qPrintable(windowRuleBroken(w, kind)));
        if (window == "Thermo3")
            QVERIFY(std::abs(number(w, "Result") - 9.9e-6) < 0.1e-6);
        if (window == "Thermo1") {
            click(w->controls().radio("kJkg"));
            QVERIFY2(windowRuleBroken(w, kind).isEmpty(), qPrintable(windowRuleBroken(w, kind)));
        }
        // State by temperature and volume with the largest double as the volume. Then a Celsius
        // state is only entered, not calculated, and the labels are checked after that entry.
        enterState(w, Mode::TV, Unit::Kelvin, "1000.8488888888889", "1.7976931348623157e+308");
        calculate(w);
        QVERIFY2(windowRuleBroken(w, kind).isEmpty(), qPrintable(windowRuleBroken(w, kind)));
        enterState(w, Mode::TV, Unit::Celsius, "26.85", "2.4943388074185397e-06");
        QVERIFY2(windowRuleBroken(w, kind).isEmpty(), qPrintable(windowRuleBroken(w, kind)));
    }

    void phaseWindows_byTheirHandlers()
    {
        // Both windows here run searches, so each waits up to 30 s for its calculate button to be
        // enabled again before it reads results.
        Kit::Window* b = openWindow<BubbleDewPoint>();
        click(b->controls().radio("RadioButtonTh"));
        click(b->controls().radio("Liquid"));
        type(b->controls().field("dataEntry"), "373.15");
        click(b->controls().button("calculate"));
        QTRY_VERIFY_WITH_TIMEOUT(b->controls().button("calculate")->isEnabled(), 30000);
        QVERIFY(!b->controls().label("Dens2")->text().isEmpty());
        QVERIFY2(windowRuleBroken(b, kindNamed("BubbleDewPoint")).isEmpty(), qPrintable(windowRuleBroken(b, kindNamed("BubbleDewPoint"))));

        // Just below the homogenization temperature almost all of the volume
        // is liquid: a vapour fraction of about 1e-04.
        Kit::Window* l = openWindow<LiquidVapourEq>();
        type(l->controls().field("DataEntryV"), "18.8");
        click(l->controls().button("calTh"));
        type(l->controls().field("DataEntryT"), "373.15");
        click(l->controls().button("calculate"));
        QTRY_VERIFY_WITH_TIMEOUT(l->controls().button("calculate")->isEnabled(), 30000);
        const double vapourFraction = Kit::shownNumber(l->controls().label("frac2"));
        // At 373.15 K for 18.8 cm³/mol, the vapour volume fraction must lie strictly between 0 and
        // 1e-3.
        QVERIFY2(vapourFraction > 0 && vapourFraction < 1e-3, qPrintable(Kit::fullText(l->controls().label("frac2"))));
        QVERIFY2(windowRuleBroken(l, kindNamed("LiquidVapourEq")).isEmpty(), qPrintable(windowRuleBroken(l, kindNamed("LiquidVapourEq"))));
    }

    // The start window's subtitle is drawn whole.
    void startWindow_subtitleFits()
    {
        Start* s = Kit::open<Start>();
        QLabel* subtitle = s->controls().label("StaticText2");
        QCOMPARE(subtitle->text(), QStringLiteral("Software Package Hydrana"));
        // The subtitle must fit its label at no less than 16 pt.
        QVERIFY(QFontMetrics(subtitle->font()).horizontalAdvance(subtitle->text()) <= subtitle->contentsRect().width());
        QVERIFY(subtitle->font().pointSize() >= 16);
    }

    // The full text is one step away: the tool tip, selection with the mouse,
    // and Copy (Ctrl+C or the Edit menu) on the focused result.
    void fullText_isOneStepAway()
    {
        Kit::Window* w = openWindow<PressuresWindow>();
        type(w->controls().field("dataEntry"), "1e9");
        type(w->controls().field("dataEntry1"), "300");
        // At 1e9 cm³/mol and 300 K the shown result is rounded, so it differs from the full text.
        // The tool tip, mouse selection, Ctrl+C and Edit > Copy each give the full text.
        click(w->controls().button("calculate"));
        QLabel* result = w->controls().label("Result");
        const QString full = Kit::numberText(Globals::Haar_Pressure(300, 1e9));
        QVERIFY(result->text() != full);
        QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), result->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(result, &tip);
        QCOMPARE(result->toolTip(), full);
        QVERIFY(result->textInteractionFlags() & Qt::TextSelectableByMouse);

        QGuiApplication::clipboard()->clear();
        // Clicking the result gives it focus, which Ctrl+C and EditCopy need in order to copy its
        // full number.
        QTest::mouseClick(result, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), result);
        QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), full);
        QGuiApplication::clipboard()->clear();
        w->findChild<QMenuBar*>("MenuBar1")->findChild<QAction*>("EditCopy")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), full);

        // Copy in a focused text field still copies its selection.
        QLineEdit* field = w->controls().field("dataEntry");
        // With the text field focused and fully selected, EditCopy copies the selection "1e9"
        // rather than the result.
        field->setFocus();
        field->selectAll();
        w->findChild<QMenuBar*>("MenuBar1")->findChild<QAction*>("EditCopy")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1e9"));

        // An emptied result has no full text left to show or copy.
        type(field, "18");
        // Typing into the volume empties the result label together with its full number, its full
        // text and its tool tip.
        QCOMPARE(result->text(), QString());
        QCOMPARE(Kit::fullNumberText(result), QString());
        QCOMPARE(Kit::fullText(result), QString());
        QApplication::sendEvent(result, &tip);
        QCOMPARE(result->toolTip(), QString());
    }
};

int main(int argc, char** argv)
{
    // The application object is built before the test object, since the windows under test need
    // it.
    App app(argc, argv);
    NumberDisplayTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "number_display_test.moc"
