/*
 * Maps a card's severity to its QML name, value colour and glow, and a name back to its severity.
 */
#include "InsightCardLevel.h"

namespace zelvix::InsightCardLevels {

QString name(InsightCardLevel level)
{
    switch (level) {
    case InsightCardLevel::good:
        return QStringLiteral("good");
    case InsightCardLevel::warning:
        return QStringLiteral("warning");
    case InsightCardLevel::critical:
        return QStringLiteral("critical");
    }
    // Reached only by a value outside the enum, which reads as good.
    return QStringLiteral("good");
}

std::optional<InsightCardLevel> fromName(const QString& text)
{
    // Searches through `name`, so both directions share one spelling; a new level must join this
    // list. Case counts: "Good" gives none.
    for (InsightCardLevel level :
         {InsightCardLevel::good, InsightCardLevel::warning, InsightCardLevel::critical}) {
        if (name(level) == text)
            return level;
    }
    return std::nullopt;
}

Tint valueTint(InsightCardLevel level)
{
    switch (level) {
    case InsightCardLevel::good:
        return Tint::white;
    case InsightCardLevel::warning:
        return Tint::detailWarning;
    case InsightCardLevel::critical:
        return Tint::detailCritical;
    }
    return Tint::white;
}

bool hasGlow(InsightCardLevel level)
{
    return level == InsightCardLevel::critical;
}

} // namespace zelvix::InsightCardLevels
