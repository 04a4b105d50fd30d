#pragma once

#include "PackageToolTexts.h"
#include "TrustAnchors.h"

namespace zelvix::platform {

/// The package texts read from the flat package itself, where no package tool exists.
///
/// Signature: from the xar header (28 bytes, "xar!") and its zlib-compressed table of
/// contents. No `<signature>` element gives "Status: no signature". An RSA signature over the
/// table's checksum (as stored in the heap, and equal to the digest of the compressed table)
/// that verifies with the first `<X509Certificate>`, in a chain that reaches one of
/// `anchors`, gives "Status: signed" and the chain's common names as "1. <name>", "2. ..."
/// lines; a chain that does not reach them gives "Status: signed by untrusted certificate"
/// without names; anything else that does not hold up, "Status: invalid signature". A file
/// that is no readable xar gives the empty text.
///
/// Payload: every "Payload" member (at the top or in a component folder) read as a
/// gzip-compressed cpio archive (libarchive), its entries one a line as stored ("." and
/// "./Library/..."). Members in other encodings list nothing. The listing stops at the
/// `PayloadBounds` (entries over all members, bytes inflated from the payloads, time) and
/// says which one ended it. The table of contents counts against the inflated bytes by its
/// declared length, judged before anything parses it: a table over the bound or over
/// `kMaxTableOfContentsBytes` (compressed or inflated), or one that inflates to more than it
/// declares, lists nothing and says the bytes bound ended it; the signature reader gives such a
/// file the empty text.
///
/// Files are opened through `RegularFile`: a folder, FIFO or device gives the empty text.
class XarPackageTexts final : public PackageToolTexts
{
public:
    /// No table of contents larger than this, compressed or inflated, is read.
    static constexpr qint64 kMaxTableOfContentsBytes = 64 * 1024 * 1024;

    explicit XarPackageTexts(TrustAnchors anchors, PayloadBounds bounds = PayloadBounds());

    QString signatureText(const QString& packagePath) const override;
    QString payloadText(const QString& packagePath) const override;
    PayloadListing payloadListing(const QString& packagePath) const override;

private:
    TrustAnchors m_anchors;
    PayloadBounds m_bounds;
};

} // namespace zelvix::platform
