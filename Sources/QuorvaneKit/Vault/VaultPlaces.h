#pragma once

#include "HostPaths.h"
#include "SafetyGuard.h"

#include <QString>
#include <QStringList>

namespace zelvix {

/// The vault's own rule on what may leave its place, for those that must know beforehand
/// whether the vault would take an item (a screen offering "Isolate"): the same guard the vault
/// in a data folder checks every item with, whoever runs it (root included).
namespace VaultPlaces {

/// The application's places that the vault in `dataFolder` refuses besides the system's own:
/// the application's default places and, for an absolute folder, its "Zelvix" (which holds
/// the vault itself).
QStringList applicationPlaces(const QString& dataFolder);
/// The guard of the vault in `dataFolder` on `hostPaths`, for the user this process runs as.
SafetyGuard guard(const QString& dataFolder, platform::HostPaths hostPaths);

} // namespace VaultPlaces

} // namespace zelvix
