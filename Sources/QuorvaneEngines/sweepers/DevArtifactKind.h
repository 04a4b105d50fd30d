#pragma once

#include "design/Tint.h"

#include <QString>

#include <array>
#include <optional>

namespace zelvix {

/// The kinds of dependency and build-output folders the developer-project sweeper recognises.
enum class DevArtifactKind {
    nodeModules,
    rustTarget,
    pythonVenv,
    swiftBuild,
    gradleBuild,
    cocoapods,
    nextCache,
    dartTool,
    composerVendor,
    turboCache,
    zigCache,
    nuxtCache,
};

namespace DevArtifactKinds {

/// Every kind, in the order the screens show them.
inline constexpr std::array<DevArtifactKind, 12> all = {
    DevArtifactKind::nodeModules, DevArtifactKind::rustTarget,  DevArtifactKind::pythonVenv,
    DevArtifactKind::swiftBuild,  DevArtifactKind::gradleBuild, DevArtifactKind::cocoapods,
    DevArtifactKind::nextCache,   DevArtifactKind::dartTool,    DevArtifactKind::composerVendor,
    DevArtifactKind::turboCache,  DevArtifactKind::zigCache,    DevArtifactKind::nuxtCache,
};

/// The case name ("nodeModules"), which is also the kind's identifier.
QString rawValue(DevArtifactKind kind);
/// The kind of a case name; none for any other text.
std::optional<DevArtifactKind> fromRawValue(const QString& raw);
/// "Node.js (node_modules)", ...
QString displayName(DevArtifactKind kind);
/// The symbol marking the kind.
QString icon(DevArtifactKind kind);
/// The platform colour marking the kind.
Tint tagTint(DevArtifactKind kind);

} // namespace DevArtifactKinds
} // namespace zelvix
