/*
 * Turns shredder modes into identifiers and back; the way back compares the text with `rawValue`
 * of the modes in `allCases`, so a mode missing there would not be found.
 */
#include "file-tools/ShredMode.h"

namespace zelvix::ShredModes {

QString rawValue(ShredMode mode)
{
    switch (mode) {
    case ShredMode::quickForce:
        return QStringLiteral("quickForce");
    case ShredMode::secureZero:
        return QStringLiteral("secureZero");
    case ShredMode::militaryDoD:
        return QStringLiteral("militaryDoD");
    }
    return {};
}

std::optional<ShredMode> fromRawValue(const QString& raw)
{
    for (const ShredMode mode : allCases) {
        if (rawValue(mode) == raw)
            return mode;
    }
    return std::nullopt;
}

} // namespace zelvix::ShredModes
