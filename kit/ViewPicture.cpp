#include "ViewPicture.h"

#include "AtomicFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

namespace Kit {

bool saveViewPicture(QGraphicsView* view, const QString& path, const QString& title, QString* error)
{
    // The chart lays itself out in posted events.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const QSize size = view->viewport()->size();
    const QRectF source = view->mapToScene(view->viewport()->rect()).boundingRect();
    auto draw = [&](QPaintDevice* device, double scale) {
        QPainter painter;
        if (!painter.begin(device))
            return false;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        view->scene()->render(&painter, QRectF(QPointF(0, 0), QSizeF(size) * scale), source);
        return painter.end();
    };
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Twice the size on screen: larger than the window on either axis.
    constexpr int Scale = 2;
    bool drawn = false;
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size * Scale);
        svg.setViewBox(QRect(QPoint(0, 0), size * Scale));
        svg.setTitle(title);
        drawn = draw(&svg, Scale);
    } else {
        QImage image(size * Scale, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        drawn = draw(&image, Scale) && image.save(&buffer, "PNG");
    }
    buffer.close();
    if (!drawn || bytes.isEmpty()) {
        if (error)
            *error = QStringLiteral("the picture could not be drawn");
        return false;
    }
    return writeFileAtomically(path, bytes, error);
}

} // namespace Kit
