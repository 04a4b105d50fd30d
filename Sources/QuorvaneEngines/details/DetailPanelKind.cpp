/*
 * Converts flyout kinds to their fixed texts and back, with one switch serving both directions.
 */
#include "details/DetailPanelKind.h"

namespace zelvix::DetailPanelKinds {

QString rawValue(DetailPanelKind kind)
{
    switch (kind) {
    case DetailPanelKind::cpu:
        return QStringLiteral("cpu");
    case DetailPanelKind::memory:
        return QStringLiteral("memory");
    case DetailPanelKind::disk:
        return QStringLiteral("disk");
    case DetailPanelKind::battery:
        return QStringLiteral("battery");
    case DetailPanelKind::network:
        return QStringLiteral("network");
    }
    return {};
}

std::optional<DetailPanelKind> fromRawValue(const QString& raw)
{
    // Searching through rawValue keeps both directions in step; a kind missing from allCases would
    // never be found here.
    for (DetailPanelKind kind : allCases) {
        if (rawValue(kind) == raw)
            return kind;
    }
    return std::nullopt;
}

} // namespace zelvix::DetailPanelKinds
