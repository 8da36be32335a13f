#include "Messages.h"

#include "WindowKit.h"

#include <QStringList>

namespace Kit {

QString missingNumbers(std::initializer_list<std::pair<const char*, bool>> fields)
{
    QStringList missing;
    for (const auto& [name, isMissing] : fields)
        if (isMissing)
            missing << QString::fromUtf8(name);
    if (missing.isEmpty())
        return {};
    QString list = missing.takeLast();
    if (!missing.isEmpty())
        list = missing.join(QStringLiteral(", ")) + QStringLiteral(" and ") + list;
    return WarningPrefix + list;
}

} // namespace Kit
