#include "TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <stdexcept>

namespace zelvix::test {
namespace {

std::atomic<long> nextSerial{1};

void addExtension(X509* certificate, X509* issuer, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension)
        throw std::runtime_error("cannot make a certificate extension");
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

void make(const TestIdentity* issuer, const QString& commonName, bool isAuthority, const QString& unit,
          std::shared_ptr<EVP_PKEY>& keyOut, std::shared_ptr<X509>& certificateOut, bool rsa = false,
          const QString& serverAddress = {})
{
    keyOut.reset(rsa ? EVP_RSA_gen(2048) : EVP_EC_gen("P-256"), EVP_PKEY_free);
    certificateOut.reset(X509_new(), X509_free);
    X509* certificate = certificateOut.get();
    if (!keyOut || !certificate)
        throw std::runtime_error("cannot make a test key");
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), nextSerial++);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 365L * 24 * 3600);
    X509_set_pubkey(certificate, keyOut.get());
    X509_NAME* subject = X509_get_subject_name(certificate);
    const QByteArray cn = commonName.toUtf8();
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(cn.constData()), int(cn.size()), -1, 0);
    if (!unit.isEmpty()) {
        const QByteArray ou = unit.toUtf8();
        X509_NAME_add_entry_by_txt(subject, "OU", MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char*>(ou.constData()), int(ou.size()), -1,
                                   0);
    }
    X509* issuerCertificate = issuer ? issuer->certificate() : certificate;
    X509_set_issuer_name(certificate, X509_get_subject_name(issuerCertificate));
    addExtension(certificate, issuerCertificate, NID_basic_constraints,
                 isAuthority ? "critical,CA:TRUE" : "critical,CA:FALSE");
    addExtension(certificate, issuerCertificate, NID_key_usage,
                 isAuthority ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature");
    if (!serverAddress.isEmpty()) {
        addExtension(certificate, issuerCertificate, NID_ext_key_usage, "serverAuth");
        addExtension(certificate, issuerCertificate, NID_subject_alt_name,
                     QStringLiteral("IP:%1").arg(serverAddress).toLatin1().constData());
    } else if (!isAuthority) {
        addExtension(certificate, issuerCertificate, NID_ext_key_usage, "codeSigning");
    }
    if (X509_sign(certificate, issuer ? issuer->key() : keyOut.get(), EVP_sha256()) <= 0)
        throw std::runtime_error("cannot sign a test certificate");
}

} // namespace

TestIdentity TestIdentity::makeRoot(const QString& commonName)
{
    TestIdentity identity;
    make(nullptr, commonName, true, {}, identity.m_key, identity.m_certificate);
    return identity;
}

TestIdentity TestIdentity::issue(const TestIdentity& issuer, const QString& commonName, bool isAuthority,
                                 const QString& organizationalUnit)
{
    TestIdentity identity;
    make(&issuer, commonName, isAuthority, organizationalUnit, identity.m_key, identity.m_certificate);
    return identity;
}

TestIdentity TestIdentity::issueRsa(const TestIdentity& issuer, const QString& commonName)
{
    TestIdentity identity;
    make(&issuer, commonName, false, {}, identity.m_key, identity.m_certificate, true);
    return identity;
}

TestIdentity TestIdentity::issueServer(const TestIdentity& issuer, const QString& address)
{
    TestIdentity identity;
    make(&issuer, address, false, {}, identity.m_key, identity.m_certificate, false, address);
    return identity;
}

QByteArray TestIdentity::privateKeyPem() const
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), m_key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        throw std::runtime_error("cannot write a test key");
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, qsizetype(length));
}

QByteArray TestIdentity::der() const
{
    const int length = i2d_X509(m_certificate.get(), nullptr);
    QByteArray bytes(length, Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    i2d_X509(m_certificate.get(), &out);
    return bytes;
}

} // namespace zelvix::test
