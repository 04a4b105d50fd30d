#pragma once

#include <QString>

#include <optional>

namespace zelvix {

/// A host the network section's blocker accepts: a host name, an IPv4 address in
/// dotted-decimal form or an IPv6 address, bare or in square brackets.
struct BlockableHost
{
    enum class Kind { name, ipv4, ipv6 };

    Kind kind = Kind::name;
    /// The entry as accepted: trimmed, otherwise unchanged (case and brackets kept). This is
    /// the text a hosts-file line and the list carry.
    QString text;
    /// For an address: its canonical text without brackets, as the packet filter lists it
    /// ("2001:db8::1"); empty for a name.
    QString address;

    bool isAddress() const { return kind != Kind::name; }

    friend bool operator==(const BlockableHost&, const BlockableHost&) = default;
};

namespace BlockableHosts {

/// The host an entry names after trimming white space and line breaks at both ends, or
/// nothing for an entry of any other form. Names are ASCII only: labels of 1 to 63 letters,
/// digits and hyphens, neither beginning nor ending with a hyphen, joined by single dots, 253
/// characters at most; a name whose last label is all digits ("127.1") is refused too, since
/// the resolver reads such a text as an address and a hosts line would block nothing.
std::optional<BlockableHost> accept(const QString& entry);

/// The canonical text of an IPv4 (`ipv6` false) or IPv6 address, or nothing when `text` is
/// no such address; for the lists the packet filter and the address record hand back.
std::optional<QString> canonicalAddress(const QString& text, bool ipv6);

} // namespace BlockableHosts

} // namespace zelvix
