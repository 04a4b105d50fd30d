/*
 * Turns clutter kinds into their case names and back; the way back compares the text with
 * rawValue's result for each kind, so both directions rest on one set of names.
 */
#include "cleanup/ClutterFileItem.h"

namespace zelvix::ClutterKinds {

QString rawValue(ClutterKind kind)
{
    switch (kind) {
    case ClutterKind::screenshot:
        return QStringLiteral("screenshot");
    case ClutterKind::installer:
        return QStringLiteral("installer");
    case ClutterKind::archive:
        return QStringLiteral("archive");
    case ClutterKind::oldDocument:
        return QStringLiteral("oldDocument");
    }
    return {};
}

std::optional<ClutterKind> fromRawValue(const QString& raw)
{
    for (ClutterKind kind : allCases) {
        if (rawValue(kind) == raw)
            return kind;
    }
    return std::nullopt;
}

} // namespace zelvix::ClutterKinds
