#pragma once

#include <QString>

#include <cstdint>

namespace zelvix {

/// One process as the caller sampled it for the memory-pressure diagnosis.
struct ProcessMemorySnapshot
{
    qint32 id = 0;
    QString name;
    std::uint64_t memoryBytes = 0;
    /// Decided by the caller.
    bool isSystemCritical = false;
    bool isDevOrAI = false;

    friend bool operator==(const ProcessMemorySnapshot&, const ProcessMemorySnapshot&) = default;
};

} // namespace zelvix
