#pragma once

#include <QString>

#include <cstdint>

namespace zelvix {

/// Unpacks an update archive (zip) into an empty folder, refusing anything that could
/// reach outside it or carry privileges: "..", absolute paths, writing through a link,
/// links (symbolic or hard) that lead out, devices, fifos and sockets. Owners, set-id
/// bits and extended attributes are not restored. Blocking; any thread.
class UpdateArchiveExtractor
{
public:
    struct Limits
    {
        std::int64_t maxEntries = 100'000;
        std::int64_t maxTotalBytes = std::int64_t(4) * 1024 * 1024 * 1024;
    };

    /// Throws `UpdateInstallError` (`extractionFailed`, naming the entry) on the first refusal.
    static void extract(const QString& archivePath, const QString& destinationFolder, const Limits& limits);
    static void extract(const QString& archivePath, const QString& destinationFolder)
    {
        extract(archivePath, destinationFolder, Limits{});
    }
};

} // namespace zelvix
