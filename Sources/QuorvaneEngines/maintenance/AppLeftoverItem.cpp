/*
 * Maps leftover kinds to their display texts and back. The reverse lookup goes through the forward
 * one, so the texts are written down only once.
 */
#include "maintenance/AppLeftoverItem.h"

namespace zelvix {

QString AppLeftoverItem::rawValue(LeftoverKind kind)
{
    switch (kind) {
    case LeftoverKind::applicationSupport:
        return QStringLiteral("Application Support");
    case LeftoverKind::savedState:
        return QStringLiteral("Saved Application State");
    case LeftoverKind::webKit:
        return QStringLiteral("WebKit Cache");
    case LeftoverKind::preferences:
        return QStringLiteral("Preferences");
    }
    // Reached only by a value outside the enumeration; the result is then a null string.
    return {};
}

std::optional<AppLeftoverItem::LeftoverKind> AppLeftoverItem::kindFromRawValue(const QString& raw)
{
    // This list is kept by hand: a kind added to the switch but not here would have a text that
    // cannot be turned back.
    for (LeftoverKind kind : {LeftoverKind::applicationSupport, LeftoverKind::savedState,
                              LeftoverKind::webKit, LeftoverKind::preferences}) {
        if (rawValue(kind) == raw)
            return kind;
    }
    return std::nullopt;
}

} // namespace zelvix
