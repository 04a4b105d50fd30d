#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

typedef struct evp_pkey_st EVP_PKEY;
typedef struct x509_st X509;

namespace zelvix::test {

/// A throw-away key and certificate made for one test run (EC P-256, SHA-256 signatures,
/// valid for a year from now). Cheap to copy.
class TestIdentity
{
public:
    /// A self-signed certificate authority named `commonName`.
    static TestIdentity makeRoot(const QString& commonName);
    /// A certificate issued by `issuer`: an authority or a code-signing leaf, with an
    /// optional organisational unit (a team identifier).
    static TestIdentity issue(const TestIdentity& issuer, const QString& commonName, bool isAuthority,
                              const QString& organizationalUnit = {});
    /// A leaf issued by `issuer` with an RSA 2048 key, for signatures that must be RSA
    /// (installer packages).
    static TestIdentity issueRsa(const TestIdentity& issuer, const QString& commonName);

    /// A TLS server leaf issued by `issuer` for the IP `address` (its subject alternative
    /// name), for loopback servers.
    static TestIdentity issueServer(const TestIdentity& issuer, const QString& address);

    QByteArray der() const;
    /// The private key in PEM form (for a TLS server).
    QByteArray privateKeyPem() const;
    EVP_PKEY* key() const { return m_key.get(); }
    X509* certificate() const { return m_certificate.get(); }

private:
    std::shared_ptr<EVP_PKEY> m_key;
    std::shared_ptr<X509> m_certificate;
};

} // namespace zelvix::test
