#include "ExtendedAttributes.h"

#include <QFile>

#include <cerrno>

#include <sys/xattr.h>

namespace zelvix::platform::ExtendedAttributes {

QByteArray systemName(const QString& name)
{
    return QByteArrayLiteral("user.") + name.toUtf8();
}

std::optional<QByteArray> read(const QString& path, const QString& name)
{
    const QByteArray file = QFile::encodeName(path);
    const QByteArray attribute = systemName(name);
    // Another writer may grow the attribute between the two calls; ask again a few times.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = ::getxattr(file.constData(), attribute.constData(), nullptr, 0);
        if (size <= 0)
            return std::nullopt;
        QByteArray value(size, '\0');
        const ssize_t read = ::getxattr(file.constData(), attribute.constData(), value.data(), value.size());
        if (read > 0) {
            value.truncate(read);
            return value;
        }
        if (read == 0 || errno != ERANGE)
            return std::nullopt;
    }
    return std::nullopt;
}

bool remove(const QString& path, const QString& name)
{
    return ::removexattr(QFile::encodeName(path).constData(), systemName(name).constData()) == 0;
}

bool write(const QString& path, const QString& name, const QByteArray& value)
{
    return ::setxattr(QFile::encodeName(path).constData(), systemName(name).constData(), value.constData(),
                      value.size(), 0) == 0;
}

} // namespace zelvix::platform::ExtendedAttributes
