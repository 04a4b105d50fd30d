/*
 * Maps a card's severity to its text, its value's colour and its glow, and turns the text back
 * into a severity. A value outside the three cases is treated like Good throughout.
 */
#include "details/InsightCardLevel.h"

namespace zelvix::InsightCardLevels {

QString name(InsightCardLevel level)
{
    switch (level) {
    case InsightCardLevel::Good:
        return QStringLiteral("good");
    case InsightCardLevel::Warning:
        return QStringLiteral("warning");
    case InsightCardLevel::Critical:
        return QStringLiteral("critical");
    }
    return QStringLiteral("good");
}

std::optional<InsightCardLevel> fromName(const QString& text)
{
    // The spellings come from name(), so both directions agree; the comparison is case-sensitive,
    // and "Good" gives none.
    for (InsightCardLevel level :
         {InsightCardLevel::Good, InsightCardLevel::Warning, InsightCardLevel::Critical}) {
        if (name(level) == text)
            return level;
    }
    return std::nullopt;
}

Tint valueTint(InsightCardLevel level)
{
    switch (level) {
    case InsightCardLevel::Good:
        return Tint::white;
    case InsightCardLevel::Warning:
        return Tint::detailWarning;
    case InsightCardLevel::Critical:
        return Tint::detailCritical;
    }
    return Tint::white;
}

bool hasGlow(InsightCardLevel level)
{
    return level == InsightCardLevel::Critical;
}

} // namespace zelvix::InsightCardLevels
