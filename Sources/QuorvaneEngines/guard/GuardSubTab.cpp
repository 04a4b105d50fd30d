/*
 * Converts sub-tabs to and from their names through one table indexed by the case's number.
 */
#include "guard/GuardSubTab.h"

#include <array>

namespace zelvix::GuardSubTabs {
namespace {

// Must follow the order of GuardSubTab: QUARANTINE is 4 and gives "quarantine". A case added
// without a name here makes at() throw and is left out of allCases.
constexpr std::array<const char*, 6> rawValues{"dashboard",      "scanner",    "findings",
                                               "privacyNetwork", "quarantine", "settings"};

} // namespace

QString rawValue(GuardSubTab tab)
{
    return QString::fromLatin1(rawValues.at(static_cast<std::size_t>(tab)));
}

std::optional<GuardSubTab> fromRawValue(const QString& raw)
{
    for (std::size_t i = 0; i < rawValues.size(); ++i) {
        if (raw == QLatin1String(rawValues[i]))
            return static_cast<GuardSubTab>(i);
    }
    return std::nullopt;
}

QList<GuardSubTab> allCases()
{
    QList<GuardSubTab> tabs;
    for (std::size_t i = 0; i < rawValues.size(); ++i)
        tabs.append(static_cast<GuardSubTab>(i));
    return tabs;
}

} // namespace zelvix::GuardSubTabs
