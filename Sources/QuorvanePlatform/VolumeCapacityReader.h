#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace zelvix::platform {

/// A volume's capacity figures; a figure the system did not give is absent.
struct VolumeCapacity
{
    /// Bytes an ordinary user may still write (the capacity available for important usage).
    std::optional<std::int64_t> availableForImportantUsage;
    /// What the user can ever hold: the bytes in use plus the available ones (blocks
    /// reserved for the administrator are not part of it).
    std::optional<std::int64_t> total;
};

/// Reads the capacity of the volume holding a path. Any thread.
class VolumeCapacityReader
{
public:
    virtual ~VolumeCapacityReader() = default;
    /// Absent when the volume cannot be asked.
    virtual std::optional<VolumeCapacity> capacity(const QString& path) = 0;

    static VolumeCapacityReader& system();
};

} // namespace zelvix::platform
