/*
 * Parses the text with `inet_pton` and judges the resulting address bytes, so different spellings
 * of one address get the same answer.
 */
#include "network/AddressLiteral.h"

#include <arpa/inet.h>

#include <array>
#include <cstdint>

namespace zelvix::AddressLiteral {
namespace {

bool parseV4(const QByteArray& text, std::array<std::uint8_t, 4>& bytes)
{
    return inet_pton(AF_INET, text.constData(), bytes.data()) == 1;
}

bool parseV6(const QByteArray& text, std::array<std::uint8_t, 16>& bytes)
{
    return inet_pton(AF_INET6, text.constData(), bytes.data()) == 1;
}

} // namespace

bool isLiteral(const QString& text)
{
    const QByteArray latin = text.toLatin1();
    // A text with characters outside Latin-1 or an embedded NUL cannot be an address.
    if (latin.size() != text.size() || latin.contains('\0'))
        return false;
    std::array<std::uint8_t, 4> v4{};
    std::array<std::uint8_t, 16> v6{};
    return parseV4(latin, v4) || parseV6(latin, v6);
}

bool isLoopback(const QString& text)
{
    if (!isLiteral(text))
        return false;
    const QByteArray latin = text.toLatin1();
    std::array<std::uint8_t, 4> v4{};
    if (parseV4(latin, v4))
        return v4[0] == 127;
    std::array<std::uint8_t, 16> v6{};
    // The result needs no check: the text is a literal and not IPv4, so it parses as IPv6.
    parseV6(latin, v6);
    bool zeroPrefix = true;
    for (int i = 0; i < 10; ++i)
        zeroPrefix = zeroPrefix && v6[i] == 0;
    // With the first 15 bytes zero the last one decides: ::1 gives true, :: gives false.
    if (zeroPrefix && v6[10] == 0 && v6[11] == 0 && v6[12] == 0 && v6[13] == 0 && v6[14] == 0)
        return v6[15] == 1;                                                 // ::1
    return zeroPrefix && v6[10] == 0xff && v6[11] == 0xff && v6[12] == 127; // ::ffff:127.x.x.x
}

} // namespace zelvix::AddressLiteral
