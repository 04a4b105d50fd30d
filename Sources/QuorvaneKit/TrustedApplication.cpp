#include "TrustedApplication.h"

#include "SecurePath.h"

#include <QFile>

namespace zelvix {

std::optional<TrustedApplication> TrustedApplication::load(const QString& recordPath, QString* reason)
{
    auto content = platform::SecurePath::readTrustedFile(recordPath, 4096, reason);
    if (!content)
        return std::nullopt;
    if (content->endsWith('\n'))
        content->chop(1);
    const QString path = QFile::decodeName(*content);
    if (!path.startsWith(QLatin1Char('/'))) {
        if (reason)
            *reason = recordPath + QStringLiteral(" does not name an absolute path");
        return std::nullopt;
    }
    if (!platform::SecurePath::isTrusted(path, false, reason))
        return std::nullopt;
    const auto identity = platform::SecurePath::identity(path);
    if (!identity)
        return std::nullopt;
    return TrustedApplication{path, *identity};
}

QString TrustedApplication::folder() const
{
    const QString own = executablePath.left(executablePath.lastIndexOf(QLatin1Char('/')));
    const QString insideBundle = QStringLiteral("/Contents/MacOS");
    if (own.endsWith(QStringLiteral(".app") + insideBundle))
        return own.chopped(insideBundle.size());
    return own.isEmpty() ? QStringLiteral("/") : own;
}

QByteArray TrustedApplication::recordContent(const QString& executablePath)
{
    return QFile::encodeName(executablePath) + '\n';
}

} // namespace zelvix
