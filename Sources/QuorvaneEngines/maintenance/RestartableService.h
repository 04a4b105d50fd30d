#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <optional>

namespace zelvix {

/// The restartable processes (QML: the namespace `RestartableServices`, whose enumeration the
/// restart pills carry and the dashboard state's `restart` takes).
namespace RestartableServices {
Q_NAMESPACE

/// The user-interface processes the catalogue can restart; raw values are process names.
enum class RestartableService { finder, dock, systemUIServer };
Q_ENUM_NS(RestartableService)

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

using RestartableService = RestartableServices::RestartableService;

} // namespace zelvix
