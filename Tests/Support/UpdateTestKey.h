#pragma once

#include <QByteArray>
#include <QString>

typedef struct evp_pkey_st EVP_PKEY;

namespace zelvix::test {

/// Ed25519 keys for signing test updates. The project's test key is the one the test build
/// carries as its built-in public key; it is for tests only, never for releases.
class UpdateTestKey
{
public:
    /// The project's test key.
    static UpdateTestKey project();
    /// A new key pair of this run.
    static UpdateTestKey generate();

    /// Raw 32 bytes.
    QByteArray publicKey() const;
    /// Base64 of an Ed25519 signature over `message`.
    QString signBase64(const QByteArray& message) const;

    UpdateTestKey(const UpdateTestKey&) = delete;
    UpdateTestKey(UpdateTestKey&& other) noexcept : m_key(other.m_key) { other.m_key = nullptr; }
    ~UpdateTestKey();

private:
    explicit UpdateTestKey(EVP_PKEY* key) : m_key(key) {}
    EVP_PKEY* m_key;
};

} // namespace zelvix::test
