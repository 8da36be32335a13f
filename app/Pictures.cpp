#include "Pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QPixmap>

namespace Pictures {

QStringList folders()
{
    // Beside the program in the build folder; under share/ of the prefix it
    // is installed into.
    const QString dir = QCoreApplication::applicationDirPath();
    return {dir + QStringLiteral("/resources"), dir, QDir::cleanPath(dir + QStringLiteral("/../share/varnel-diz"))};
}

const QPixmap* get(const QString& fileName)
{
    static QHash<QString, QPixmap> loaded;
    if (fileName.isEmpty())
        return nullptr;
    auto found = loaded.constFind(fileName);
    if (found != loaded.constEnd())
        return &found.value();
    for (const QString& folder : folders()) {
        QPixmap picture;
        if (picture.load(QDir(folder).filePath(fileName))) {
            auto inserted = loaded.insert(fileName, picture);
            return &inserted.value();
        }
    }
    return nullptr;
}

} // namespace Pictures
