#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

namespace zelvix::platform {

/// One line of a mount table in the format of /proc/self/mountinfo, its paths unescaped.
struct MountTableEntry
{
    /// The mount's id, as `statx` gives it for every entry on the mount (`stx_mnt_id`).
    std::uint64_t mountId = 0;
    /// "8:17": the device's major and minor numbers.
    QString deviceNumbers;
    /// The folder of the file system that is mounted ("/" unless a part of it is bound here).
    QString root;
    QString mountPoint;
    QString fileSystemType;
    /// "/dev/sdb1", or the file system's own word ("tmpfs", "proc").
    QString source;
};

namespace MountTable {

/// The entries of one mount table's text, in the kernel's order; lines that are not
/// entries are left out.
QList<MountTableEntry> parse(const QByteArray& table);

/// A path field as the kernel writes it, with space, tab, line feed and backslash as a
/// backslash and three octal digits, turned back into the path.
QByteArray unescapeOctal(const QByteArray& field);

} // namespace MountTable

} // namespace zelvix::platform
