#pragma once

#include <QString>

#include <array>
#include <optional>

namespace zelvix {

/// The groups of privacy traces, in the order the cleaner shows them.
enum class PrivacyCategory {
    /// Cache folders of browsers.
    browserCache,
    /// Browsing-history databases.
    browserHistory,
    /// Cookie databases.
    browserCookies,
    /// Recent-item lists, thumbnail caches and the clipboard.
    systemTraces,
    /// Shell histories and tool state files.
    cliTraces,
};

namespace PrivacyCategories {
inline constexpr std::array<PrivacyCategory, 5> allCases = {
    PrivacyCategory::browserCache, PrivacyCategory::browserHistory, PrivacyCategory::browserCookies,
    PrivacyCategory::systemTraces, PrivacyCategory::cliTraces,
};
/// The case name ("browserCache"), also the category's identifier.
QString rawValue(PrivacyCategory category);
/// The case whose raw value equals `raw` exactly, or nothing.
std::optional<PrivacyCategory> fromRawValue(const QString& raw);
} // namespace PrivacyCategories

} // namespace zelvix
