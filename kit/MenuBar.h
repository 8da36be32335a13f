// The application's menu bar: File (save a table, Quit), Edit (the standard
// editing actions on the focused text field; Copy also on a focused result
// label; Copy and Select All on a focused table), View (the phase diagram)
// and Help.  Every window shows its own copy.
#pragma once

class QMainWindow;
class QMenu;
class QMenuBar;

namespace MenuBar1 {

// Builds the menu bar and installs it in the window.
QMenuBar* install(QMainWindow* window);

// What adds the Help menu to a bar.  The help lives with the application,
// above the windows, which sets it once at start-up; until then a bar has
// no Help menu.
using MenuHook = void (*)(QMenuBar* bar);
void setHelpMenu(MenuHook addHelpMenu);

// What fills the View menu of a window's bar (the phase diagram, a window
// above the kit), set the same way; without it a bar has no View menu.
using ViewMenuHook = void (*)(QMenu* view, QMainWindow* window);
void setViewMenu(ViewMenuHook fillViewMenu);

} // namespace MenuBar1
