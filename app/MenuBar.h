// The application's menu bar: File (save a table, Quit), Edit (the standard
// editing actions on the focused text field; Copy also on a focused result
// label; Copy and Select All on a focused table), View (the phase diagram)
// and Help.  Every window shows its own copy.
#pragma once

class QMainWindow;
class QMenuBar;

namespace MenuBar1 {

// Builds the menu bar and installs it in the window.
QMenuBar* install(QMainWindow* window);

} // namespace MenuBar1
