// The application's menu bar: File (Quit) and Edit (the standard editing
// actions on the focused text field; Copy also on a focused result label).
// Every window shows its own copy.
#pragma once

class QMainWindow;
class QMenuBar;

namespace MenuBar1 {

// Builds the menu bar and installs it in the window.
QMenuBar* install(QMainWindow* window);

} // namespace MenuBar1
