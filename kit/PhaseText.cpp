#include "PhaseText.h"

#include "WindowKit.h"

#include <QLabel>

namespace Kit {

void showPhase(QLabel* label, const Procedures::PhaseState& state, const QString& more)
{
    if (!label)
        return;
    QString text = QString::fromStdString(Procedures::PhaseWords(state));
    if (!more.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral(": ")) + more;
    setTextStyle(label, Procedures::IsWarning(state) ? WarningColour : PlainColour, label->font().pointSize());
    label->setText(text);
}

void showWarning(QLabel* label, const QString& text)
{
    if (!label)
        return;
    setTextStyle(label, WarningColour, label->font().pointSize());
    label->setText(text);
}

void colourForRange(QLabel* value, Procedures::Status status)
{
    if (value)
        setTextStyle(value, status == Procedures::Status::OutOfRange ? WarningColour : PlainColour, value->font().pointSize());
}

QString extrapolatedWords()
{
    return QStringLiteral("extrapolated: ") + QString::fromUtf8(Procedures::OutOfRangeWords);
}

} // namespace Kit
