#pragma once

#include "Tint.h"

#include <QString>

#include <optional>

namespace zelvix {

/// The severity an insight card states its finding with (`InsightCard.Level`).
enum class InsightCardLevel { good, warning, critical };

namespace InsightCardLevels {

/// "good", "warning" or "critical": how QML names the level.
QString name(InsightCardLevel level);
/// The level of a name; none for anything else.
std::optional<InsightCardLevel> fromName(const QString& name);
/// The colour of the card's value: white, amber or critical red.
Tint valueTint(InsightCardLevel level);
/// Only a critical card carries the red glow in its top-trailing corner.
bool hasGlow(InsightCardLevel level);

} // namespace InsightCardLevels

} // namespace zelvix
