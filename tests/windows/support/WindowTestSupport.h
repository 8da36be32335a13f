// Helpers for driving the windows as a user does, headless.
#pragma once

#include "WindowKit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTest>

class Isochore;

namespace TestKit {

// Every control of the table exists under its name with the table's
// geometry (in content-area pixels), caption and font.  Returns a
// description of the first mismatch, or an empty string.
QString layoutMismatch(const Kit::Window* window, Kit::ControlTable table);

// Names of the controls a user reaches with Tab, in order.
QStringList tabOrder(const Kit::Window* window);

// The content area of a window: its size is the window's designed size.
QSize contentSize(const Kit::Window* window);

// Replaces the text of a field by typing, as a user would.
void type(QLineEdit* field, const QString& text);

// Clicks a push button or radio button with the mouse.
void click(QAbstractButton* button);

// Presses Return in a window (in its focused widget).
void pressReturn(QWidget* window);

// Makes a window the active one, so that its activation handler runs.
void activate(QWidget* window);

// Closes and destroys every top-level window.
void closeAllWindows();

// The isochore window as a user opens it: the molar volume typed into the
// pressure window, then "Isochore calculation"; active.
Isochore* openIsochore(const QString& molarVolume);

// Typed lookup by objectName in a window; fails the test when missing.
template <class T>
T* find(const QWidget* window, const char* name)
{
    T* w = window->findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qWarning("control %s not found", name);
    return w;
}

} // namespace TestKit
