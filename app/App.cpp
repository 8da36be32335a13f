#include "App.h"

#include "Globals.h"
#include "Start.h"
#include "WindowKit.h"

App::App(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Varnel DIZ"));
    setApplicationVersion(QStringLiteral("%1.%2.%3").arg(MajorVersion).arg(MinorVersion).arg(PatchVersion));
    setFont(QFont(QStringLiteral("Arial")));
}

void startProgram()
{
    Globals::ResetSharedState();
    Kit::open<Start>();
}
