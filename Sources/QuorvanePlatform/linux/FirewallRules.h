#pragma once

#include <QByteArray>

#include <optional>

namespace zelvix::platform::FirewallRules {

/// "ENABLED=yes" or "ENABLED=no" of ufw's own settings file; absent when it says neither.
std::optional<bool> ufwEnabled(const QByteArray& conf);

/// Whether a ruleset in `nft -j list ruleset` form filters incoming traffic: a base chain
/// on the input hook whose policy drops, or that (or a chain it jumps to) holds a rule ending
/// in drop or reject, unless the rule matches against a named set that is empty.
/// Absent when the text is not such a ruleset.
std::optional<bool> nftablesFiltersInput(const QByteArray& json);

/// The same for `iptables -S INPUT` output: "-P INPUT DROP", or a rule jumping to DROP or
/// REJECT. Absent when the text holds no INPUT policy line.
std::optional<bool> iptablesFiltersInput(const QByteArray& rules);

} // namespace zelvix::platform::FirewallRules
