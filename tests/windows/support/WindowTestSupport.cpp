/*
 * Helpers that drive the windows the way a user would and check them against their control tables.
 * type empties a field with select-all and Delete and then types each key. click, pressReturn and
 * activate send mouse and key events to the widget that would get them on screen. closeAllWindows
 * closes every top-level widget and flushes deferred deletions so that the next test starts with
 * none. layoutMismatch and tabOrder read a window's content widget: the first compares each
 * control with its table row and reports the first difference, the second lists the tab-focusable
 * widgets in focus-chain order. openIsochore chains the input helpers to reach an Isochore through
 * the pressures window.
 */
#include "WindowTestSupport.h"

#include "Isochore.h"
#include "Openers.h"
#include "PressuresWindow.h"

#include <QAbstractButton>
#include <QFile>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QTreeView>

namespace TestKit {

namespace {

// Every test starts from the settings' defaults: a settings file left by
// an earlier run that stopped midway is removed before anything reads it.
const bool freshSettings = [] {
    // Runs during static initialisation, before main and before anything reads the settings, and
    // only when XDG_CONFIG_HOME is set.
    const QByteArray home = qgetenv("XDG_CONFIG_HOME");
    if (!home.isEmpty())
        QFile::remove(QString::fromLocal8Bit(home) + QStringLiteral("/Hydrana/VarnelDIZ.ini"));
    // The value exists only so that the lambda runs.
    return true;
}();

// A label whose fixed text is wider than the label at its design size has
// its font stepped down just enough for the text to fit on one line.
bool fittedDown(const QWidget* w, int designSize)
{
    const auto* label = qobject_cast<const QLabel*>(w);
    // Only labels whose font is smaller than their design size can count as fitted.
    if (!label || label->font().pointSize() >= designSize)
        return false;
    QFont design = label->font();
    design.setPointSize(designSize);
    QFont larger = label->font();
    larger.setPointSize(label->font().pointSize() + 1);
    const int width = Kit::textWidth(label);
    const auto advance = [&](const QFont& font) { return QFontMetricsF(font).horizontalAdvance(label->text()); };
    // The label counts as fitted only if the text overflows at the design size and at one point
    // above the current size, yet fits at the current size. For design 16 pt and current 14 pt, it
    // must overflow at 16 pt and 15 pt and fit at 14 pt.
    return advance(design) > width && advance(larger) > width && advance(label->font()) <= width;
}

} // namespace

// Checks the controls in table order and returns at the first difference, or an empty string when
// all match.
QString layoutMismatch(const Kit::Window* window, Kit::ControlTable table)
{
    QWidget* content = window->content();
    for (const Kit::Control& c : table) {
        const QString name = QString::fromUtf8(c.name);
        // findChild searches recursively, so controls nested in group boxes are found as well.
        QWidget* w = content->findChild<QWidget*>(name);
        if (!w)
            return name + QStringLiteral(": missing");
        // The position is mapped into content coordinates, so a control inside a group box is
        // compared with the table's content-relative position.
        const QRect geometry(w->mapTo(content, QPoint(0, 0)), w->size());
        QRect expected(c.left, c.top, c.width, c.height);
        // A line given 0 width or height takes its thickness for that side; for example width 200,
        // height 0 and thickness 1 expect a 200×1 widget.
        if (c.kind == Kit::Kind::Line)
            expected = QRect(c.left, c.top, c.width > 0 ? c.width : c.thickness, c.height > 0 ? c.height : c.thickness);
        if (geometry != expected)
            return QStringLiteral("%1: geometry %2,%3 %4x%5, table %6,%7 %8x%9")
                .arg(name).arg(geometry.x()).arg(geometry.y()).arg(geometry.width()).arg(geometry.height())
                .arg(expected.x()).arg(expected.y()).arg(expected.width()).arg(expected.height());
        QString caption;
        // A label's text counts as the caption only when the table calls the control a Label.
        if (auto* label = qobject_cast<QLabel*>(w); label && c.kind == Kit::Kind::Label)
            caption = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            caption = button->text();
        else if (auto* box = qobject_cast<QGroupBox*>(w))
            caption = box->title();
        else if (auto* field = qobject_cast<QLineEdit*>(w))
            caption = field->text();
        // Canvas, Line, Rectangle and ListBox rows have no caption check.
        if (c.kind != Kit::Kind::Canvas && c.kind != Kit::Kind::Line && c.kind != Kit::Kind::Rectangle
            && c.kind != Kit::Kind::ListBox && caption != QString::fromUtf8(c.text))
            return QStringLiteral("%1: caption \"%2\", table \"%3\"").arg(name, caption, QString::fromUtf8(c.text));
        // A smaller font passes only when fittedDown shows it is the minimal step needed to fit.
        if (c.pt > 0 && w->font().pointSize() != c.pt && !fittedDown(w, c.pt))
            return QStringLiteral("%1: font %2 pt, table %3 pt").arg(name).arg(w->font().pointSize()).arg(c.pt);
        // The Arial check applies only to rows that give a point size; italics are checked for
        // every row.
        if (c.pt > 0 && w->font().family() != QStringLiteral("Arial"))
            return name + QStringLiteral(": font family ") + w->font().family();
        if (w->font().italic() != bool(c.flags & Kit::Italic))
            return name + QStringLiteral(": italic differs");
    }
    return {};
}

QStringList tabOrder(const Kit::Window* window)
{
    QStringList names;
    QWidget* content = window->content();
    QWidget* w = content;
    // The focus chain normally leads back to the content widget; the 1000-step guard ends the loop
    // if it never does.
    for (int guard = 0; guard < 1000; ++guard) {
        w = w->nextInFocusChain();
        if (w == content)
            break;
        // Only descendants of the content that accept Tab focus are listed, in focus-chain order.
        if (content->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            names << w->objectName();
    }
    return names;
}

QSize contentSize(const Kit::Window* window)
{
    return window->content()->size();
}

void type(QLineEdit* field, const QString& text)
{
    // Selecting all and pressing Delete empties the field first, so an empty text leaves the field
    // blank after that single deletion.
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

void click(QAbstractButton* button)
{
    // A radio button reacts only on its indicator and caption, so click near
    // its left end rather than in the middle of a wide control.
    if (qobject_cast<QRadioButton*>(button))
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    else
        QTest::mouseClick(button, Qt::LeftButton);
}

void pressReturn(QWidget* window)
{
    // Return goes to the focused widget when there is one, so the window's default button can
    // react to it.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, Qt::Key_Return);
}

void activate(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    (void)QTest::qWaitForWindowActive(window, 1000);
}

void closeAllWindows()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        w->close();
    QApplication::processEvents();
    // Processing events alone does not run deferred deletions; this flushes widgets queued with
    // deleteLater before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace TestKit

namespace TestKit {

// Opens the pressures window, types the molar volume and clicks PushButton1. Returns whatever
// Isochore exists afterwards, activating it only if there is one.
Isochore* openIsochore(const QString& molarVolume)
{
    Open::PressuresWindow();
    auto* pressure = Kit::existing<PressuresWindow>();
    activate(pressure);
    type(pressure->controls().field("dataEntry"), molarVolume);
    click(pressure->controls().button("PushButton1"));
    auto* w = Kit::existing<Isochore>();
    if (w)
        activate(w);
    return w;
}

} // namespace TestKit
