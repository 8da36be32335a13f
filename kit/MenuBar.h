// The application's menu bar: File (Quit), Edit (the standard editing
// actions on the focused text field; Copy also on a focused result label)
// and Help.  Every window shows its own copy.
#pragma once

class QMainWindow;
class QMenuBar;

namespace MenuBar1 {

// Builds the menu bar and installs it in the window.
QMenuBar* install(QMainWindow* window);

// What adds the Help menu to a bar.  The help lives with the application,
// above the windows, which sets it once at start-up; until then a bar has
// no Help menu.
using MenuHook = void (*)(QMenuBar* bar);
void setHelpMenu(MenuHook addHelpMenu);

} // namespace MenuBar1
