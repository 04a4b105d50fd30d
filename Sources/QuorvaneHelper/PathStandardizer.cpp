#include "PathStandardizer.h"

#include <QFile>
#include <QStringList>

namespace zelvix {

QString standardizePath(const QString& path, const QString& homeDirectory)
{
    if (path.isEmpty())
        return path;
    QString expanded = path;
    if (expanded == QLatin1String("~") || expanded.startsWith(QLatin1String("~/")))
        expanded = homeDirectory + expanded.mid(1);

    const bool absolute = expanded.startsWith(QLatin1Char('/'));
    QStringList kept;
    for (const QString& component : expanded.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (component == QLatin1String("."))
            continue;
        if (component == QLatin1String("..") && absolute) {
            if (!kept.isEmpty())
                kept.removeLast();
            continue;
        }
        kept.append(component);
    }
    const QString joined = kept.join(QLatin1Char('/'));
    if (absolute)
        return QLatin1Char('/') + joined;
    return joined.isEmpty() ? QStringLiteral(".") : joined;
}

bool reachesFileSystemUnchanged(const QString& path)
{
    return !path.contains(QChar(u'\0')) && QFile::decodeName(QFile::encodeName(path)) == path;
}

} // namespace zelvix
