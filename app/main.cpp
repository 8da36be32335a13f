#include "App.h"

#include <QTimer>

int main(int argc, char** argv)
{
    App app(argc, argv);
    startProgram();
    // --self-test: quits after the first turn of the event loop, with exit
    // status 0 when the start window came up with its pictures.
    if (app.arguments().contains(QStringLiteral("--self-test")))
        QTimer::singleShot(0, &app, [&app] { app.exit(startWindowLoaded() ? 0 : 1); });
    return app.exec();
}
