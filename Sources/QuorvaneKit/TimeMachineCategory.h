#pragma once

namespace zelvix {

/// What kind of data a folder proposed for leaving out of backups holds; the screens word it
/// from their text tables.
enum class TimeMachineCategory : unsigned char {
    xcodeBuilds,
    aiModels,
    llmModels,
    homebrewPackages,
    javaEnvironment,
    iosDependencies,
    nodePackages,
    nodeDependencies,
    rustPackages,
    appleSimulators,
};

} // namespace zelvix
