#include "App.h"

#include "FluidTables.h"
#include "Globals.h"
#include "Help.h"
#include "MenuBar.h"
#include "PhaseDiagram.h"
#include "Pictures.h"
#include "Start.h"
#include "VectorState.h"
#include "WindowKit.h"

#include <QLabel>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include <cstdio>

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

// At the design's font resolution the platform style leaves no room between
// a menu item's text and its shortcut ("Validity and accuracyF1"): items
// with a shortcut get two letters' width more.
class ShortcutRoomStyle : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_MenuItem)
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
                item && item->text.contains(QLatin1Char('\t')))
                s.rwidth() += 2 * item->fontMetrics.horizontalAdvance(QLatin1Char('M'));
        return s;
    }
};

// The View menu of every window: the phase diagram and the fluid tables.
void fillViewMenu(QMenu* menu, QMainWindow* window)
{
    PhaseDiagram::addViewMenu(menu, window);
    FluidTables::addViewMenu(menu, window);
}

} // namespace

App::App(int& argc, char** argv) : QApplication(withDesignFontResolution(argc), argv)
{
    setApplicationName(QStringLiteral("Varnel DIZ"));
    setApplicationVersion(QStringLiteral("%1.%2.%3").arg(MajorVersion).arg(MinorVersion).arg(PatchVersion));
    setFont(QFont(QStringLiteral("Arial")));
    setStyle(new ShortcutRoomStyle);
    MenuBar1::setViewMenu(fillViewMenu);
    MenuBar1::setHelpMenu(Help::addMenu);
    cleanVectorState();
}

void startProgram()
{
    Globals::ResetSharedState();
    Kit::open<Start>();
}

bool startWindowLoaded()
{
    Start* start = Kit::existing<Start>();
    if (!start || !start->isVisible()) {
        std::fputs("varnel-diz: the start window is not shown\n", stderr);
        return false;
    }
    for (const Kit::Control& c : Start::controlTable()) {
        if (c.kind != Kit::Kind::Canvas)
            continue;
        const QLabel* canvas = start->controls().canvas(QString::fromUtf8(c.name));
        if (!canvas || canvas->pixmap().isNull()) {
            std::fprintf(stderr, "varnel-diz: picture %s not found in %s\n", c.text,
                         qPrintable(Pictures::folders().join(QStringLiteral(", "))));
            return false;
        }
    }
    std::puts("varnel-diz: start window and its pictures loaded");
    return true;
}
