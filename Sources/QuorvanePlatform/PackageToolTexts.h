#pragma once

#include <QString>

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
    virtual ~PackageToolTexts() = default;
    /// The signature report of the package at the host path `packagePath`.
    virtual QString signatureText(const QString& packagePath) const = 0;
    /// The payload listing of the package at the host path `packagePath`.
    virtual QString payloadText(const QString& packagePath) const = 0;
};

} // namespace zelvix::platform
