#pragma once

#include <QString>

#include <optional>

namespace zelvix::platform {

/// The SMART verdict of the drive that holds a mounted folder, in the words the disk tools of
/// a Mac use: "Verified" while SMART is on and the drive does not predict a failure,
/// "Failing" when it does. Absent when the drive keeps no SMART data we can read (no disk
/// service, a virtual or NVMe drive, SMART switched off, a folder on no single drive).
/// Blocking; any thread.
class SmartStatusReader
{
public:
    virtual ~SmartStatusReader() = default;
    virtual std::optional<QString> status(const QString& mountPoint) = 0;

    /// This machine's reader (the disk service on the system bus).
    static SmartStatusReader& system();
};

} // namespace zelvix::platform
