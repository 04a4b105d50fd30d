/*
 * Turns the helper state, the last action's outcome and the uptime into the status card's texts,
 * symbols and tints, by functions that keep no state.
 */
#include "StatusCardPresenter.h"

#include "texts/Text.h"

#include <cmath>
#include <cstdint>
#include <algorithm>

namespace zelvix::StatusCardPresenter {

StatusCardHeader header(bool helperInstalled)
{
    if (helperInstalled)
        return {QStringLiteral("checkmark.shield.fill"), Tint::green, t("statusAutomationActive"_key), true};
    return {QStringLiteral("shield.lefthalf.filled"), Tint::orange, t("statusBasicMode"_key), false};
}

Tint messageTint(bool lastActionWasError)
{
    return lastActionWasError ? Tint::red : Tint::secondary;
}

std::optional<QString> uptimeText(std::optional<double> uptimeSeconds)
{
    if (!uptimeSeconds || std::isnan(*uptimeSeconds))
        return std::nullopt;
    // Negative uptimes become 0, and huge or infinite ones are capped so that the integer
    // conversion stays in range.
    const double clamped = std::clamp(std::trunc(*uptimeSeconds), 0.0, 1.0e15);
    const std::int64_t s = std::int64_t(clamped);
    // 11520 seconds give 3 hours and 12 minutes; 352800 give 4 days and 2 hours.
    const QString duration = s < 86400 ? t("uptimeHours"_key, s / 3600, (s / 60) % 60)
                                       : t("uptimeDays"_key, s / 86400, (s % 86400) / 3600);
    QString text = t("uptimeLabel"_key, duration);
    // Compares the raw value, so exactly 864000 adds no suggestion while 864000.5 does.
    if (*uptimeSeconds > restartSuggestionSeconds)
        text += QStringLiteral(" · ") + t("uptimeRestartSuggestion"_key);
    return text;
}

Tint uptimeTint(std::optional<double> uptimeSeconds)
{
    // A NaN uptime fails the comparison and gets the secondary tint.
    return uptimeSeconds && *uptimeSeconds > restartSuggestionSeconds ? Tint::orange : Tint::secondary;
}

} // namespace zelvix::StatusCardPresenter
