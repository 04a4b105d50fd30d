#include "TemporaryPlaces.h"

#include <QDir>

namespace zelvix {

const TemporaryPlaces& TemporaryPlaces::standard()
{
    static const TemporaryPlaces places({QStringLiteral("/tmp"), QStringLiteral("/var/tmp"),
                                         QStringLiteral("/private/tmp"), QStringLiteral("/private/var/tmp"),
                                         QStringLiteral("/var/folders/*/*/T"),
                                         QStringLiteral("/private/var/folders/*/*/T"), QStringLiteral("/dev/shm")});
    return places;
}

TemporaryPlaces::TemporaryPlaces(QStringList folders) : m_folders(std::move(folders))
{
    for (const QString& folder : m_folders) {
        const QString cleaned = QDir::cleanPath(folder);
        if (!cleaned.startsWith(QLatin1Char('/')) || cleaned == QLatin1String("/"))
            continue;
        QStringList parts;
        for (const QString& component : cleaned.mid(1).split(QLatin1Char('/')))
            parts.append(component == QLatin1String("*") ? QStringLiteral("[^/]+")
                                                           : QRegularExpression::escape(component));
        m_patterns.append(QRegularExpression(QStringLiteral("^/") + parts.join(QLatin1Char('/')),
                                             QRegularExpression::CaseInsensitiveOption));
    }
}

bool TemporaryPlaces::contains(const QString& path) const
{
    if (path.isEmpty())
        return false;
    const QString cleaned = QDir::cleanPath(path);
    for (const QRegularExpression& pattern : m_patterns) {
        if (pattern.match(cleaned).hasMatch())
            return true;
    }
    return false;
}

} // namespace zelvix
