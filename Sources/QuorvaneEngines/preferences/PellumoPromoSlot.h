#pragma once

#include <QString>

#include <array>
#include <optional>

namespace zelvix::PellumoPromoView {

/// The places where the promotion card can stand; each is dismissed on its own.
enum class Slot { diskScan, tools, apps, settings, duplicates };

inline constexpr std::array<Slot, 5> allSlots = {Slot::diskScan, Slot::tools, Slot::apps, Slot::settings,
                                                 Slot::duplicates};

/// The slot's case name, under which the settings keep it.
inline QString rawValue(Slot slot)
{
    switch (slot) {
    case Slot::diskScan: return QStringLiteral("diskScan");
    case Slot::tools: return QStringLiteral("tools");
    case Slot::apps: return QStringLiteral("apps");
    case Slot::settings: return QStringLiteral("settings");
    case Slot::duplicates: return QStringLiteral("duplicates");
    }
    return QString();
}

inline std::optional<Slot> slotFromRawValue(const QString& raw)
{
    for (Slot slot : allSlots)
        if (rawValue(slot) == raw)
            return slot;
    return std::nullopt;
}

} // namespace zelvix::PellumoPromoView
