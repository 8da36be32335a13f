#include "NumberText.h"

#include "NumberForm.h"
#include "Settings.h"
#include "WindowKit.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace Kit {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

} // namespace

QString settingsNumberText(double value)
{
    const int digits = settings().digits;
    return digits == 0 ? numberText(value) : q(Procedures::NumberText(value, digits));
}

// Where the shortest text (or the settings' digits) fits, it stays;
// otherwise fixed notation down to 6 significant digits where the value's
// size allows it, then exponent form down to 4.
QString fittedNumberText(double value, const QFontMetricsF& metrics, double width, const QString& before, const QString& after)
{
    const auto fits = [&](const QString& text) { return metrics.horizontalAdvance(text) <= width; };
    const QString first = before + settingsNumberText(value) + after;
    if (fits(first))
        return first;
    if (!std::isfinite(value))
        return {};
    const int digits = settings().digits;
    const int most = std::min(Procedures::SignificantDigits(value), digits == 0 ? Procedures::MostDigits : digits);
    if (Procedures::FixedSuits(value))
        for (int d = most; d >= Procedures::FewestFixedDigits; --d) {
            const QString text = before + q(Procedures::FixedText(value, d)) + after;
            if (fits(text))
                return text;
        }
    for (int d = most; d >= std::min(most, Procedures::FewestDigits); --d) {
        const QString text = before + q(Procedures::ExponentText(value, d)) + after;
        if (fits(text))
            return text;
    }
    return {};
}

QString ColumnForm::text(double value) const
{
    if (!std::isfinite(value))
        return numberText(value);
    return q(fixed ? Procedures::DecimalsText(value, decimals) : Procedures::ExponentText(value, digits));
}

ColumnForm columnForm(const TextListModel& model, int column, const QFontMetricsF& metrics, double width)
{
    return columnForm(model.columnNumbers(column), &metrics, width);
}

ColumnForm columnForm(const TextListModel::ColumnNumbers& n, const QFontMetricsF* metrics, double width)
{
    ColumnForm form;
    if (n.count == 0)
        return form;
    const int top = Procedures::DecimalExponent(n.largest);
    const auto fits = [&](const ColumnForm& f) {
        // Without a width: no more digits than a double holds.
        if (!metrics)
            return !f.fixed || top + 1 + f.decimals <= Procedures::MostDigits;
        // The widest texts: the largest magnitude with the sign, and for the
        // exponent the smallest too (its exponent may have more digits).
        for (const double x : {n.largest, n.smallest, n.negative ? -n.largest : n.largest, n.negative ? -n.smallest : n.smallest})
            if (metrics->horizontalAdvance(f.text(x)) > width)
                return false;
        return true;
    };
    const int digits = settings().digits;
    if (n.allFixed) {
        // As many decimals as the rows need (or the settings' digits give
        // the largest value), as many as fit.
        int decimals = digits == 0 ? n.decimals : std::max(0, digits - (top + 1));
        decimals = std::min(decimals, n.decimals);
        for (; decimals >= 0; --decimals) {
            form = {true, decimals, 0};
            const int largestDigits = top + 1 + decimals;
            const int smallestDigits = n.smallest > 0 ? Procedures::DecimalExponent(n.smallest) + 1 + decimals : Procedures::FewestDigits;
            if (largestDigits < Procedures::FewestFixedDigits && decimals < n.decimals)
                break;   // fewer than 6 digits where more are there: exponent form
            if (smallestDigits < Procedures::FewestDigits && decimals < n.decimals)
                break;
            if (fits(form))
                return form;
        }
    }
    const int most = std::min(n.digits, digits == 0 ? Procedures::MostDigits : digits);
    for (int d = most; d >= 1; --d) {
        form = {false, 0, d};
        if (fits(form) || d <= Procedures::FewestDigits)
            return form;
    }
    return form;
}

} // namespace Kit
