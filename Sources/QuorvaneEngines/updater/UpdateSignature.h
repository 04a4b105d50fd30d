#pragma once

#include <QByteArray>
#include <QString>

namespace zelvix {

/// The publisher's Ed25519 signature over an update: it binds the version and the
/// archive's digest to this application, so a feed cannot pair a signed archive with
/// another version or another product.
namespace UpdateSignature {

/// The exact bytes that are signed.
QByteArray signedMessage(const QString& version, const QString& sha256);

/// The public key built into this build (raw 32 bytes, from the build setting's base64);
/// empty when the build carries none.
QByteArray builtInPublicKey();

enum class Verdict { valid, missing, mismatch };

/// Checks `signatureBase64` against `publicKey` (raw 32 bytes). No or empty signature, or
/// no key: `missing`; anything else that does not verify: `mismatch`.
Verdict verify(const QByteArray& publicKey, const QString& signatureBase64, const QString& version,
               const QString& sha256);

} // namespace UpdateSignature

} // namespace zelvix
