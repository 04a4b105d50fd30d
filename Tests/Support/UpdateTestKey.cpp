#include "UpdateTestKey.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace zelvix::test {

UpdateTestKey UpdateTestKey::project()
{
    // The private half of the test build's built-in update key. Test use only.
    const QByteArray seed = QByteArray::fromBase64("k4PgqgMaqagvGNNqjuu1QikX37jGEKL7Wa+T4m6s4kA=");
    EVP_PKEY* key = EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr,
                                                 reinterpret_cast<const unsigned char*>(seed.constData()),
                                                 std::size_t(seed.size()));
    if (!key)
        throw std::runtime_error("cannot read the test update key");
    return UpdateTestKey(key);
}

UpdateTestKey UpdateTestKey::generate()
{
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    if (!key)
        throw std::runtime_error("cannot make an update key");
    return UpdateTestKey(key);
}

UpdateTestKey::~UpdateTestKey()
{
    EVP_PKEY_free(m_key);
}

QByteArray UpdateTestKey::publicKey() const
{
    QByteArray raw(32, Qt::Uninitialized);
    std::size_t length = std::size_t(raw.size());
    if (EVP_PKEY_get_raw_public_key(m_key, reinterpret_cast<unsigned char*>(raw.data()), &length) != 1)
        throw std::runtime_error("cannot read an update public key");
    raw.truncate(qsizetype(length));
    return raw;
}

QString UpdateTestKey::signBase64(const QByteArray& message) const
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char signature[64];
    std::size_t length = sizeof signature;
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, m_key) != 1 ||
        EVP_DigestSign(context.get(), signature, &length,
                       reinterpret_cast<const unsigned char*>(message.constData()),
                       std::size_t(message.size())) != 1)
        throw std::runtime_error("cannot sign a test update");
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(signature), qsizetype(length)).toBase64());
}

} // namespace zelvix::test
