// The number form of the windows: Procedures' NumberForm fitted to the
// room a label or a list column has, at the significant digits of the
// settings.
#pragma once

#include "ListModel.h"

#include <QString>

class QFontMetricsF;

namespace Kit {

class TextListModel;

// A value's text by the settings' digits: the shortest round-trip text, or
// the value at that many significant digits.  What lists copy and save.
QString settingsNumberText(double value);

// One form for all the numbers of a list column: fixed notation at one
// number of decimals where every value's size allows it and the widest
// fits, otherwise exponent form with one number of significant digits.
struct ColumnForm {
    bool fixed = true;
    int decimals = 0;    // fixed notation
    int digits = 0;      // exponent form: significant digits
    QString text(double value) const;
};

// The form of a column of numbers for `width` pixels at `metrics`.
ColumnForm columnForm(const TextListModel& model, int column, const QFontMetricsF& metrics, double width);
// The same for the numbers a column holds, gathered elsewhere; with no
// room given (width 0), as many decimals or digits as the numbers need.
ColumnForm columnForm(const TextListModel::ColumnNumbers& numbers, const QFontMetricsF* metrics = nullptr, double width = 0);

} // namespace Kit
