#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QStringList>

#include <optional>

namespace zelvix::platform::detail {

/// What the CMS signature blob of a code signature holds.
struct CmsSignature
{
    /// The blob is a DER CMS SignedData with one signer at least.
    bool parsed = false;
    /// The signer's signature (and its signed attributes) match the signed content. The
    /// certificate chain is not judged here.
    bool verified = false;
    /// DER certificates: the signer's, then its issuers in order, then the rest as stored.
    QList<QByteArray> certificates;
    /// Common names in the same order; certificates without one are skipped.
    QStringList names;
    /// The signer carries a timestamp token (an unsigned attribute).
    bool hasTimestamp = false;
};

/// Reads a detached CMS signature over `signedContent` (OpenSSL). Never throws.
CmsSignature readCmsSignature(QByteArrayView der, QByteArrayView signedContent);

/// The subject's common name of a DER certificate; nothing when the bytes are no
/// certificate or it has no common name.
std::optional<QString> certificateCommonName(QByteArrayView der);

} // namespace zelvix::platform::detail
