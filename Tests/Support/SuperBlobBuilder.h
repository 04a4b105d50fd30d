#pragma once

#include "TestCertificates.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <cstdint>
#include <functional>
#include <optional>

namespace zelvix::test {

/// Makes the embedded code signature of a Mach-O image for tests: a SuperBlob with a
/// CodeDirectory (version 0x20400) over the code's pages, the requirements blob, optional
/// entitlements and Info.plist seal, an optional alternate SHA-256 directory, and a CMS
/// signature made with OpenSSL (`CMS_sign`, detached over the first directory) or the
/// empty one of an ad-hoc signature. Use with `MachOBuilder::buildSigned(builder.signer())`.
class SuperBlobBuilder
{
public:
    static constexpr std::uint32_t kAdHocFlags = 0x2;
    static constexpr std::uint8_t kSha1 = 1;
    static constexpr std::uint8_t kSha256 = 2;

    SuperBlobBuilder& identifier(const QByteArray& identifier);
    SuperBlobBuilder& teamIdentifier(const QByteArray& team);
    /// Ad hoc (0x2) unless set.
    SuperBlobBuilder& flags(std::uint32_t flags);
    /// 4 KiB pages (12) unless set; 0 hashes the code as one page.
    SuperBlobBuilder& pageSizeLog2(std::uint8_t log2);
    /// The first directory's hash type (SHA-256 unless set).
    SuperBlobBuilder& hashType(std::uint8_t type);
    /// Adds a SHA-256 directory in the first alternate slot.
    SuperBlobBuilder& alternateSha256Directory();
    SuperBlobBuilder& entitlements(const QByteArray& xml);
    /// Seals these Info.plist bytes in special slot 1.
    SuperBlobBuilder& infoPlist(const QByteArray& bytes);
    /// Signs with `leaf`'s key and carries `leaf` and `others` as the CMS certificates;
    /// `timestamp` adds a timestamp-token attribute to the signer.
    SuperBlobBuilder& cmsSigner(const TestIdentity& leaf, const QList<TestIdentity>& others, bool timestamp);

    /// The signature of `code` (every byte before the signature).
    QByteArray build(QByteArrayView code) const;
    std::function<QByteArray(QByteArrayView)> signer() const
    {
        return [copy = *this](QByteArrayView code) { return copy.build(code); };
    }

    /// A CodeDirectory of `code` with the given hash type, as `build` makes it.
    QByteArray codeDirectory(QByteArrayView code, std::uint8_t hashType) const;

private:
    QByteArray m_identifier = "com.zelvix.test";
    QByteArray m_team;
    std::uint32_t m_flags = kAdHocFlags;
    std::uint8_t m_pageSizeLog2 = 12;
    std::uint8_t m_hashType = kSha256;
    bool m_alternate = false;
    std::optional<QByteArray> m_entitlements;
    std::optional<QByteArray> m_infoPlist;
    std::optional<TestIdentity> m_leaf;
    QList<TestIdentity> m_others;
    bool m_timestamp = false;
};

} // namespace zelvix::test
