#include "Pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <algorithm>

namespace Pictures {

QStringList folders()
{
    // Beside the program in the build folder; under share/ of the prefix it
    // is installed into.
    const QString dir = QCoreApplication::applicationDirPath();
    return {dir + QStringLiteral("/resources"), dir, QDir::cleanPath(dir + QStringLiteral("/../share/varnel-diz"))};
}

QString path(const QString& fileName)
{
    if (fileName.isEmpty())
        return {};
    const QString vector = QFileInfo(fileName).completeBaseName() + QStringLiteral(".svg");
    for (const QString& folder : folders()) {
        for (const QString& name : {vector, fileName}) {
            const QString candidate = QDir(folder).filePath(name);
            if (QFileInfo(candidate).isFile())
                return candidate;
        }
    }
    return {};
}

namespace {

QPixmap draw(const QString& file)
{
    if (!file.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        return QPixmap(file);
    QSvgRenderer renderer(file);
    if (!renderer.isValid() || renderer.defaultSize().isEmpty())
        return {};
    const qreal ratio = qGuiApp ? std::max<qreal>(1, qGuiApp->devicePixelRatio()) : 1;
    QPixmap picture(renderer.defaultSize() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter, QRectF(QPointF(0, 0), renderer.defaultSize()));
    return picture;
}

QString title(const QString& file)
{
    QFile in(file);
    if (!file.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive) || !in.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&in);
    while (xml.readNextStartElement()) {
        if (xml.name() == QStringLiteral("svg"))
            continue;   // step into the root
        if (xml.name() == QStringLiteral("title"))
            return xml.readElementText().simplified();
        xml.skipCurrentElement();
    }
    return {};
}

} // namespace

const QPixmap* get(const QString& fileName)
{
    static QHash<QString, QPixmap> loaded;
    auto found = loaded.constFind(fileName);
    if (found != loaded.constEnd())
        return &found.value();
    const QString file = path(fileName);
    if (file.isEmpty())
        return nullptr;
    QPixmap picture = draw(file);
    if (picture.isNull())
        return nullptr;
    return &loaded.insert(fileName, picture).value();
}

QString description(const QString& fileName)
{
    static QHash<QString, QString> read;
    auto found = read.constFind(fileName);
    if (found != read.constEnd())
        return found.value();
    const QString file = path(fileName);
    if (file.isEmpty())
        return {};
    return read.insert(fileName, title(file)).value();
}

} // namespace Pictures
