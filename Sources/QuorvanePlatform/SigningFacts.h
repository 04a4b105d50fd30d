#pragma once

#include "FileStamp.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace zelvix::platform {

/// What the code signature of one file or bundle says, before anyone judges it: the
/// platform's answer to "make a static code object, copy its signing information, check
/// its validity (resources not validated)". A plain value; any thread.
struct SigningFacts
{
    /// Validity results, as the macOS Security framework numbers them.
    static constexpr int kValid = 0;
    /// A signature is there but does not match the code (`errSecCSSignatureFailed`).
    static constexpr int kSignatureInvalid = -67061;
    /// No signature at all (`errSecCSUnsigned`).
    static constexpr int kUnsigned = -67062;
    /// The code-directory flag of an ad-hoc signature.
    static constexpr std::uint32_t kAdHocFlag = 0x2;

    /// Something that can be examined is at the path.
    bool codeCreated = false;
    /// Its signing information could be read.
    bool informationRead = false;
    int validityResult = kUnsigned;
    /// The code directory's flags; absent when unknown.
    std::optional<std::uint32_t> flags;
    std::optional<QString> teamIdentifier;
    /// DER certificates of the signing chain, signing certificate first, then its issuers
    /// in order, then any others the signature carries.
    QList<QByteArray> certificates;
    /// Common names of `certificates` in the same order; certificates without a readable
    /// common name are skipped.
    QStringList certificateNames;
    /// The code-directory hash (its first 20 bytes); absent without one.
    std::optional<QByteArray> uniqueHash;
    /// Entitlements, each value in its default description; absent when there are none.
    std::optional<QMap<QString, QString>> entitlements;
    /// The signature carries a secure timestamp.
    bool hasTimestamp = false;
    /// A notarization ticket is attached (never on Linux).
    bool hasNotarizationTicket = false;
    /// The files these facts were read from, stamped before reading.
    std::vector<ExaminedFile> examined;

    bool isAdHoc() const { return flags && (*flags & kAdHocFlag) != 0; }

    bool operator==(const SigningFacts&) const = default;
};

} // namespace zelvix::platform
