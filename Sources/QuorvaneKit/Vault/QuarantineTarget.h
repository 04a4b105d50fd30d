#pragma once

#include "FileIdentity.h"
#include "GuardFinding.h"
#include "NativePath.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace zelvix {

/// The item a quarantine is asked to move: its path as the file system stores it, and what
/// the finding saw of it when it read the file. The vault moves it only while the item at the
/// path is still that file (the same device and inode, size and digest); a finding that read
/// nothing names the path alone. A plain value; any thread.
struct QuarantineTarget
{
    platform::NativePath path;
    std::optional<platform::FileIdentity> identity{};
    std::optional<qint64> sizeBytes{};
    /// Lower-case hexadecimal SHA-256 of the content the finding read.
    std::optional<QString> sha256{};

    /// The path a local-file URL names, its percent-encoded bytes taken as they are (never
    /// through its text); an empty path for any other URL.
    static QuarantineTarget atUrl(const QUrl& url);
    /// The file a finding is about, by its bytes: the path the scan read it at, else its URL's
    /// encoded path; with the file, size and digest the scan saw, where it read one.
    static QuarantineTarget of(const GuardFinding& finding);

    friend bool operator==(const QuarantineTarget&, const QuarantineTarget&) = default;
};

} // namespace zelvix
