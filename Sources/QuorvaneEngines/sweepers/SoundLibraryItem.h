#pragma once

#include "RemovalCandidate.h"

#include <QString>

#include <cstdint>

namespace zelvix {

/// One audio content library the sound-library scan found.
struct SoundLibraryItem
{
    /// The library's path; its identity.
    QString id;
    QString name;
    /// The library on this host (system rows mapped through the host's system root).
    QString url;
    std::int64_t sizeBytes = 0;
    QString description;
    /// Chosen on the screen; a scan selects nothing.
    bool isSelected = false;
    /// The library as the scan found it, by its bytes: a removal moves it only while it is
    /// still that folder in that state.
    platform::RemovalCandidate listed = {};

    bool operator==(const SoundLibraryItem&) const = default;
};

} // namespace zelvix
