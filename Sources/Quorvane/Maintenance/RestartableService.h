#pragma once

#include <QString>

#include <array>
#include <optional>

namespace zelvix {

/// The user-interface processes the catalogue can restart; raw values are process names.
enum class RestartableService : unsigned char { finder, dock, systemUIServer };

namespace RestartableServices {
inline constexpr std::array<RestartableService, 3> allCases = {
    RestartableService::finder,
    RestartableService::dock,
    RestartableService::systemUIServer,
};

/// "Finder", "Dock", "SystemUIServer".
QString rawValue(RestartableService service);
/// The service whose raw value equals `raw` exactly (case-sensitive), or nothing.
std::optional<RestartableService> fromRawValue(const QString& raw);
} // namespace RestartableServices

} // namespace zelvix
