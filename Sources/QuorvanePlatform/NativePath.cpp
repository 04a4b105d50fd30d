#include "NativePath.h"

#include "PlainText.h"

#include <QFile>

namespace zelvix::platform {

NativePath NativePath::fromText(const QString& path)
{
    return NativePath(QFile::encodeName(path));
}

std::optional<NativePath> NativePath::fromLocalFileUrl(const QUrl& url)
{
    if (!url.isLocalFile())
        return std::nullopt;
    QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (bytes.isEmpty() || bytes.contains('\0'))
        return std::nullopt;
    return NativePath(std::move(bytes));
}

QUrl NativePath::toLocalFileUrl() const
{
    return QUrl::fromEncoded("file://" + m_bytes.toPercentEncoding("/"), QUrl::StrictMode);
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

QString NativePath::identifier() const
{
    if (auto text = exactText())
        return *text;
    return QString::fromLatin1(toLocalFileUrl().toEncoded());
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
