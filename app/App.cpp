#include "App.h"

#include "Globals.h"
#include "Start.h"
#include "VectorState.h"
#include "WindowKit.h"

namespace {

// The windows are designed with 72 points to the inch: a 12-point caption is
// 12 pixels high, as on the desktop the layouts were drawn for.  Fonts keep
// their point sizes; the screen's font resolution is set to match before the
// application starts (an explicit setting in the environment wins).
int& withDesignFontResolution(int& argc)
{
    if (!qEnvironmentVariableIsSet("QT_FONT_DPI"))
        qputenv("QT_FONT_DPI", "72");
    return argc;
}

} // namespace

App::App(int& argc, char** argv) : QApplication(withDesignFontResolution(argc), argv)
{
    setApplicationName(QStringLiteral("Varnel DIZ"));
    setApplicationVersion(QStringLiteral("%1.%2.%3").arg(MajorVersion).arg(MinorVersion).arg(PatchVersion));
    setFont(QFont(QStringLiteral("Arial")));
    cleanVectorState();
}

void startProgram()
{
    Globals::ResetSharedState();
    Kit::open<Start>();
}
