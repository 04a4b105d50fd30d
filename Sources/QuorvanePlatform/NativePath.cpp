#include "NativePath.h"

#include "PlainText.h"

#include <QFile>

namespace zelvix::platform {

NativePath NativePath::fromText(const QString& path)
{
    return NativePath(QFile::encodeName(path));
}

QString NativePath::displayText() const
{
    return QString::fromUtf8(m_bytes);
}

std::optional<QString> NativePath::exactText() const
{
    auto text = PlainText::decodeUtf8Strictly(m_bytes);
    // Qt's decoders drop a byte-order mark at the very start, so such bytes have no exact text.
    if (!text || text->toUtf8() != m_bytes)
        return std::nullopt;
    return text;
}

QByteArray NativePath::fileName() const
{
    return m_bytes.mid(m_bytes.lastIndexOf('/') + 1);
}

QString NativePath::displayName() const
{
    return QString::fromUtf8(fileName());
}

NativePath NativePath::parentPath() const
{
    const qsizetype slash = m_bytes.lastIndexOf('/');
    if (slash < 0)
        return {};
    if (slash == 0)
        return NativePath(QByteArrayLiteral("/"));
    return NativePath(m_bytes.left(slash));
}

NativePath NativePath::child(const QByteArray& name) const
{
    if (m_bytes.endsWith('/'))
        return NativePath(m_bytes + name);
    return NativePath(m_bytes + '/' + name);
}

bool NativePath::isWithin(const NativePath& ancestor) const
{
    if (ancestor.m_bytes.isEmpty())
        return false;
    if (m_bytes == ancestor.m_bytes)
        return true;
    if (ancestor.m_bytes.endsWith('/'))
        return m_bytes.startsWith(ancestor.m_bytes);
    return m_bytes.startsWith(ancestor.m_bytes + '/');
}

} // namespace zelvix::platform
