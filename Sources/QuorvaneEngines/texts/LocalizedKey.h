#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace zelvix {

/// One text of the main interface. The cases and their order come from
/// Resources/Localization/keys.txt; a case's raw value is its name.
enum class LocalizedKey : std::uint16_t {
#define ZELVIX_LOCALIZED_KEY(name) name,
#include "LocalizedKeys.inc"
#undef ZELVIX_LOCALIZED_KEY
};

namespace LocalizedKeys {
/// How many keys there are.
inline constexpr int count = 0
#define ZELVIX_LOCALIZED_KEY(name) +1
#include "LocalizedKeys.inc"
#undef ZELVIX_LOCALIZED_KEY
    ;

/// The key's case name.
QString rawValue(LocalizedKey key);
/// The key whose case name equals `raw` exactly, or nothing.
std::optional<LocalizedKey> fromRawValue(const QString& raw);
} // namespace LocalizedKeys

} // namespace zelvix
