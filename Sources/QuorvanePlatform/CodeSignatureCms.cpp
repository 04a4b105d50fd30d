#include "CodeSignatureCms_p.h"

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/objects.h>
#include <openssl/x509.h>

#include <memory>
#include <vector>

namespace zelvix::platform::detail {
namespace {

struct CmsDeleter
{
    void operator()(CMS_ContentInfo* cms) const { CMS_ContentInfo_free(cms); }
};
struct BioDeleter
{
    void operator()(BIO* bio) const { BIO_free_all(bio); }
};
struct CertificateStackDeleter
{
    void operator()(STACK_OF(X509) * stack) const { sk_X509_pop_free(stack, X509_free); }
};

QByteArray derOf(X509* certificate)
{
    const int length = i2d_X509(certificate, nullptr);
    if (length <= 0)
        return {};
    QByteArray der(length, Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(der.data());
    i2d_X509(certificate, &out);
    return der;
}

std::optional<QString> commonName(X509* certificate)
{
    X509_NAME* subject = X509_get_subject_name(certificate);
    const int index = X509_NAME_get_index_by_NID(subject, NID_commonName, -1);
    if (index < 0)
        return std::nullopt;
    ASN1_STRING* data = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, index));
    unsigned char* utf8 = nullptr;
    const int length = ASN1_STRING_to_UTF8(&utf8, data);
    if (length < 0)
        return std::nullopt;
    const QString name = QString::fromUtf8(reinterpret_cast<const char*>(utf8), length);
    OPENSSL_free(utf8);
    return name;
}

// The signer first, then each issuer found among the others, then whatever is left.
std::vector<X509*> chainOrder(STACK_OF(X509) * certificates, CMS_SignerInfo* signer)
{
    std::vector<X509*> left;
    for (int i = 0; i < sk_X509_num(certificates); ++i)
        left.push_back(sk_X509_value(certificates, i));
    std::vector<X509*> ordered;
    auto take = [&](auto predicate) -> X509* {
        for (auto it = left.begin(); it != left.end(); ++it) {
            if (predicate(*it)) {
                X509* found = *it;
                left.erase(it);
                ordered.push_back(found);
                return found;
            }
        }
        return nullptr;
    };
    X509* current = take([signer](X509* c) { return CMS_SignerInfo_cert_cmp(signer, c) == 0; });
    while (current) {
        if (X509_NAME_cmp(X509_get_subject_name(current), X509_get_issuer_name(current)) == 0)
            break; // a root issues itself
        X509_NAME* issuer = X509_get_issuer_name(current);
        current = take([issuer](X509* c) { return X509_NAME_cmp(X509_get_subject_name(c), issuer) == 0; });
    }
    ordered.insert(ordered.end(), left.begin(), left.end());
    return ordered;
}

} // namespace

CmsSignature readCmsSignature(QByteArrayView der, QByteArrayView signedContent)
{
    CmsSignature result;
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.data());
    std::unique_ptr<CMS_ContentInfo, CmsDeleter> cms(d2i_CMS_ContentInfo(nullptr, &bytes, long(der.size())));
    if (!cms || OBJ_obj2nid(CMS_get0_type(cms.get())) != NID_pkcs7_signed) {
        ERR_clear_error();
        return result;
    }
    STACK_OF(CMS_SignerInfo)* signers = CMS_get0_SignerInfos(cms.get());
    if (!signers || sk_CMS_SignerInfo_num(signers) < 1) {
        ERR_clear_error();
        return result;
    }
    result.parsed = true;
    CMS_SignerInfo* signer = sk_CMS_SignerInfo_value(signers, 0);
    result.hasTimestamp = CMS_unsigned_get_attr_by_NID(signer, NID_id_smime_aa_timeStampToken, -1) >= 0;

    std::unique_ptr<STACK_OF(X509), CertificateStackDeleter> certificates(CMS_get1_certs(cms.get()));
    if (certificates) {
        for (X509* certificate : chainOrder(certificates.get(), signer)) {
            const QByteArray certificateDer = derOf(certificate);
            if (certificateDer.isEmpty())
                continue;
            result.certificates.append(certificateDer);
            if (auto name = commonName(certificate))
                result.names.append(*name);
        }
    }

    // Behind a buffer filter: given a bare memory BIO, OpenSSL 3.0's CMS_verify makes a copy
    // of its own that some failures leak.
    BIO* memory = BIO_new_mem_buf(signedContent.data(), int(signedContent.size()));
    BIO* buffer = BIO_new(BIO_f_buffer());
    if (!memory || !buffer) {
        BIO_free(memory);
        BIO_free(buffer);
        ERR_clear_error();
        return result;
    }
    std::unique_ptr<BIO, BioDeleter> content(BIO_push(buffer, memory));
    result.verified = content && CMS_verify(cms.get(), nullptr, nullptr, content.get(), nullptr,
                                            CMS_NO_SIGNER_CERT_VERIFY | CMS_BINARY) == 1;
    ERR_clear_error();
    return result;
}

std::optional<QString> certificateCommonName(QByteArrayView der)
{
    const auto* in = reinterpret_cast<const unsigned char*>(der.data());
    X509* certificate = d2i_X509(nullptr, &in, static_cast<long>(der.size()));
    if (certificate == nullptr) {
        ERR_clear_error();
        return std::nullopt;
    }
    std::optional<QString> name = commonName(certificate);
    X509_free(certificate);
    return name;
}

} // namespace zelvix::platform::detail
