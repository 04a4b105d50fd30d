#include "StatusCardPresenter.h"

#include "texts/Text.h"

#include <cmath>
#include <cstdint>
#include <algorithm>

namespace zelvix::StatusCardPresenter {

StatusCardHeader header(bool helperInstalled)
{
    if (helperInstalled)
        return {QStringLiteral("checkmark.shield.fill"), Tint::green, t(LocalizedKey::statusAutomationActive), true};
    return {QStringLiteral("shield.lefthalf.filled"), Tint::orange, t(LocalizedKey::statusBasicMode), false};
}

Tint messageTint(bool lastActionWasError)
{
    return lastActionWasError ? Tint::red : Tint::secondary;
}

std::optional<QString> uptimeText(std::optional<double> uptimeSeconds)
{
    if (!uptimeSeconds || std::isnan(*uptimeSeconds))
        return std::nullopt;
    const double clamped = std::clamp(std::trunc(*uptimeSeconds), 0.0, 1.0e15);
    const std::int64_t s = std::int64_t(clamped);
    const QString duration = s < 86400 ? t(LocalizedKey::uptimeHours, s / 3600, (s / 60) % 60)
                                       : t(LocalizedKey::uptimeDays, s / 86400, (s % 86400) / 3600);
    QString text = t(LocalizedKey::uptimeLabel, duration);
    if (*uptimeSeconds > restartSuggestionSeconds)
        text += QStringLiteral(" · ") + t(LocalizedKey::uptimeRestartSuggestion);
    return text;
}

Tint uptimeTint(std::optional<double> uptimeSeconds)
{
    return uptimeSeconds && *uptimeSeconds > restartSuggestionSeconds ? Tint::orange : Tint::secondary;
}

} // namespace zelvix::StatusCardPresenter
