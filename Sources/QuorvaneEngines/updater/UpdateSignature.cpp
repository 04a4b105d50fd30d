#include "updater/UpdateSignature.h"

#include "UpdaterBuildSettings.h"

#include <openssl/evp.h>

#include <memory>

namespace zelvix::UpdateSignature {

QByteArray signedMessage(const QString& version, const QString& sha256)
{
    return QByteArrayLiteral("zelvix-update-v1\n") + version.toUtf8() + '\n' + sha256.toLower().toUtf8() +
           '\n' + QByteArrayLiteral("com.zelvix.app\n");
}

QByteArray builtInPublicKey()
{
    return QByteArray::fromBase64(QByteArrayLiteral(ZELVIX_UPDATE_PUBLIC_KEY));
}

Verdict verify(const QByteArray& publicKey, const QString& signatureBase64, const QString& version,
               const QString& sha256)
{
    if (publicKey.isEmpty() || signatureBase64.isEmpty())
        return Verdict::missing;
    const auto decoded =
        QByteArray::fromBase64Encoding(signatureBase64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != 64 || publicKey.size() != 32)
        return Verdict::mismatch;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char*>(publicKey.constData()),
                                    std::size_t(publicKey.size())),
        &EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!key || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return Verdict::mismatch;
    const QByteArray message = signedMessage(version, sha256);
    const int result = EVP_DigestVerify(
        context.get(), reinterpret_cast<const unsigned char*>(decoded.decoded.constData()),
        std::size_t(decoded.decoded.size()), reinterpret_cast<const unsigned char*>(message.constData()),
        std::size_t(message.size()));
    return result == 1 ? Verdict::valid : Verdict::mismatch;
}

} // namespace zelvix::UpdateSignature
