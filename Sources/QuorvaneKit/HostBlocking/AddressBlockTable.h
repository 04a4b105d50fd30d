#pragma once

#include "BlockedAddresses.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

/// The application's own nftables table, `inet zelvix`: a set of blocked IPv4 and one of
/// blocked IPv6 addresses, and input and output chains that drop traffic from and to them.
/// Its rules last until the machine restarts.
namespace AddressBlockTable {

inline const QString nftTool = QStringLiteral("/usr/sbin/nft");
inline const QString family = QStringLiteral("inet");
inline const QString name = QStringLiteral("zelvix");
inline const QString ipv4Set = QStringLiteral("blocked4");
inline const QString ipv6Set = QStringLiteral("blocked6");

/// One `nft -f` transaction that makes the table anew holding exactly `addresses` (creating
/// it first, so the deletion never fails on a fresh system).
QString ruleset(const BlockedAddresses& addresses);
/// The addresses as the helper's `setBlockedAddresses` carries them: the canonical texts,
/// IPv4 first, joined by single spaces.
QString request(const BlockedAddresses& addresses);
/// The addresses of such a request; nothing when any word is not the canonical text of an
/// IPv4 or IPv6 address (the daemon then refuses the whole request and changes nothing).
std::optional<BlockedAddresses> parseRequest(const QString& addresses);
/// The arguments of `nft` that print the table as JSON (`parseListing` reads them).
QStringList listArguments();
/// The two sets of a `nft -j list table inet zelvix` listing; empty sets when the listing has
/// no such table; nothing when it is no listing at all. Only elements that are addresses of
/// their set's family are kept, in canonical text, since they go into later commands.
std::optional<BlockedAddresses> parseListing(const QString& json);

} // namespace AddressBlockTable

} // namespace zelvix
