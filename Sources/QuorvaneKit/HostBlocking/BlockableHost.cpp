#include "BlockableHost.h"

#include <arpa/inet.h>

namespace zelvix::BlockableHosts {
namespace {

constexpr qsizetype kMaxNameLength = 253;
constexpr qsizetype kMaxLabelLength = 63;

bool isAsciiAlnum(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
}

bool isLabel(QStringView label)
{
    if (label.isEmpty() || label.size() > kMaxLabelLength)
        return false;
    if (label.front() == QLatin1Char('-') || label.back() == QLatin1Char('-'))
        return false;
    for (QChar c : label) {
        if (!isAsciiAlnum(c) && c != QLatin1Char('-'))
            return false;
    }
    return true;
}

bool isAllDigits(QStringView label)
{
    for (QChar c : label) {
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    }
    return true;
}

bool isHostName(const QString& text)
{
    if (text.isEmpty() || text.size() > kMaxNameLength)
        return false;
    QStringView last;
    for (QStringView label : QStringView(text).tokenize(QLatin1Char('.'))) {
        if (!isLabel(label))
            return false;
        last = label;
    }
    return !isAllDigits(last);
}

} // namespace

std::optional<QString> canonicalAddress(const QString& text, bool ipv6)
{
    // inet_pton takes ASCII; anything else is no address.
    for (QChar c : text) {
        if (c.unicode() > 0x7f)
            return std::nullopt;
    }
    const QByteArray ascii = text.toLatin1();
    unsigned char bytes[16];
    const int family = ipv6 ? AF_INET6 : AF_INET;
    if (inet_pton(family, ascii.constData(), bytes) != 1)
        return std::nullopt;
    char canonical[INET6_ADDRSTRLEN];
    if (!inet_ntop(family, bytes, canonical, sizeof canonical))
        return std::nullopt;
    return QString::fromLatin1(canonical);
}

std::optional<BlockableHost> accept(const QString& entry)
{
    const QString trimmed = entry.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (auto address = canonicalAddress(trimmed, false))
        return BlockableHost{BlockableHost::Kind::ipv4, trimmed, *address};
    const bool bracketed = trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'));
    const QString bare = bracketed ? trimmed.mid(1, trimmed.size() - 2) : trimmed;
    if (auto address = canonicalAddress(bare, true))
        return BlockableHost{BlockableHost::Kind::ipv6, trimmed, *address};
    if (isHostName(trimmed))
        return BlockableHost{BlockableHost::Kind::name, trimmed, QString()};
    return std::nullopt;
}

} // namespace zelvix::BlockableHosts
