// The application object: version 1.0.0 and the program's start-up.
#pragma once

#include <QApplication>

class App : public QApplication {
    Q_OBJECT
public:
    App(int& argc, char** argv);
    static constexpr int MajorVersion = 1;
    static constexpr int MinorVersion = 0;
    static constexpr int PatchVersion = 0;
};

// Shared state to zeros; then the start window, shown at once.
void startProgram();

// Whether the start window is shown with all its pictures; says which part
// is missing on standard error.  For the check of an installed program
// (varnel-diz --self-test).
bool startWindowLoaded();
