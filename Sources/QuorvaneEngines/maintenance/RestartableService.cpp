/*
 * Converts restartable services to process names and back; `fromRawValue` searches `allCases`
 * through `rawValue`, so a new service needs both a name in the switch and a place in that array.
 */
#include "maintenance/RestartableService.h"

namespace zelvix::RestartableServices {

QString rawValue(RestartableService service)
{
    switch (service) {
    case RestartableService::finder:
        return QStringLiteral("Finder");
    case RestartableService::dock:
        return QStringLiteral("Dock");
    case RestartableService::systemUIServer:
        return QStringLiteral("SystemUIServer");
    }
    return {};
}

std::optional<RestartableService> fromRawValue(const QString& raw)
{
    for (RestartableService service : allCases) {
        if (rawValue(service) == raw)
            return service;
    }
    return std::nullopt;
}

} // namespace zelvix::RestartableServices
