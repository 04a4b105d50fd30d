#pragma once

#include <QString>

namespace zelvix {

/// Tests on the text of a network address, without any lookup. Pure; any thread.
namespace AddressLiteral {

/// A literal IPv4 or IPv6 address as `inet_pton` reads it (no names, no scope suffix, no
/// leading "-").
bool isLiteral(const QString& text);
/// A literal loopback address: 127.0.0.0/8, ::1 or an IPv4-mapped 127.x.x.x.
bool isLoopback(const QString& text);

} // namespace AddressLiteral

} // namespace zelvix
