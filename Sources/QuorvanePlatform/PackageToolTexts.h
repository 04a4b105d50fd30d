#pragma once

#include <QString>

#include <chrono>
#include <cstdint>

namespace zelvix::platform {

/// The two texts the installer package inspector judges a flat package (.pkg) by, in the
/// form the macOS package tool prints them: the signature report ("Status: signed",
/// "Status: no signature", the certificate chain as "1. <name>" lines) and the payload
/// listing (one path a line, "." and "./Library/..."). Each text is trimmed of white space
/// and line breaks at both ends; the empty text means none could be made. Never throws;
/// any thread.
class PackageToolTexts
{
public:
    /// How far a payload listing goes at most: so many entries, so many bytes taken out of
    /// its compression, so much time. A package past one of them is listed up to there.
    struct PayloadBounds
    {
        std::int64_t maxEntries = 200000;
        std::int64_t maxDecompressedBytes = std::int64_t(256) * 1024 * 1024;
        std::chrono::milliseconds maxTime{15000};
    };
    /// The bound that ended a listing early, if one did.
    enum class PayloadLimit { none, entries, decompressedBytes, time };
    struct PayloadListing
    {
        QString text;
        PayloadLimit stoppedAt = PayloadLimit::none;
    };

    virtual ~PackageToolTexts() = default;
    /// The signature report of the package at the host path `packagePath`.
    virtual QString signatureText(const QString& packagePath) const = 0;
    /// The payload listing of the package at the host path `packagePath`.
    virtual QString payloadText(const QString& packagePath) const = 0;
    /// The payload listing and the bound that ended it early; a source that has no bounds of
    /// its own lists `payloadText` whole.
    virtual PayloadListing payloadListing(const QString& packagePath) const
    {
        return {payloadText(packagePath), PayloadLimit::none};
    }
};

} // namespace zelvix::platform
