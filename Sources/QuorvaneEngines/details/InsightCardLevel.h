#pragma once

#include "design/Tint.h"

#include <QObject>
#include <QString>

#include <optional>

namespace zelvix {

/// The severity an insight card or a process row states its figure with (QML: the namespace
/// `InsightCardLevels`).
namespace InsightCardLevels {
Q_NAMESPACE

enum class Level { Good, Warning, Critical };
Q_ENUM_NS(Level)

/// "good", "warning" or "critical": the level's name in logs and tests.
QString name(Level level);
/// The level of a name; none for anything else.
std::optional<Level> fromName(const QString& name);
/// The colour of the card's value: white, amber or critical red.
Tint valueTint(Level level);
/// Only a critical card carries the red glow in its top-trailing corner.
bool hasGlow(Level level);

} // namespace InsightCardLevels

using InsightCardLevel = InsightCardLevels::Level;

} // namespace zelvix
