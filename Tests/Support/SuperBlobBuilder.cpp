#include "SuperBlobBuilder.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/x509.h>

#include <map>
#include <stdexcept>

namespace zelvix::test {
namespace {

constexpr std::uint32_t kSuperBlobMagic = 0xFADE0CC0;
constexpr std::uint32_t kCodeDirectoryMagic = 0xFADE0C02;
constexpr std::uint32_t kRequirementsMagic = 0xFADE0C01;
constexpr std::uint32_t kEntitlementsMagic = 0xFADE7171;
constexpr std::uint32_t kCmsWrapperMagic = 0xFADE0B01;
constexpr std::uint32_t kCodeDirectoryHeaderBytes = 88;

void put32(QByteArray& out, std::uint32_t value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

void set32(QByteArray& out, qsizetype at, std::uint32_t value)
{
    qToBigEndian(value, out.data() + at);
}

QByteArray blob(std::uint32_t magic, const QByteArray& payload)
{
    QByteArray out;
    put32(out, magic);
    put32(out, std::uint32_t(8 + payload.size()));
    return out + payload;
}

QByteArray digest(std::uint8_t hashType, QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, hashType == SuperBlobBuilder::kSha1 ? QCryptographicHash::Sha1
                                                                               : QCryptographicHash::Sha256);
}

QByteArray emptyRequirements()
{
    QByteArray payload;
    put32(payload, 0); // no requirements
    return blob(kRequirementsMagic, payload);
}

QByteArray cmsSignature(const TestIdentity& leaf, const QList<TestIdentity>& others, bool timestamp,
                        const QByteArray& content)
{
    BIO* in = BIO_new_mem_buf(content.constData(), int(content.size()));
    STACK_OF(X509)* chain = sk_X509_new_null();
    for (const TestIdentity& other : others)
        sk_X509_push(chain, other.certificate());
    CMS_ContentInfo* cms =
        CMS_sign(leaf.certificate(), leaf.key(), chain, in, CMS_DETACHED | CMS_BINARY | CMS_NOSMIMECAP);
    sk_X509_free(chain);
    BIO_free(in);
    if (!cms)
        throw std::runtime_error("CMS_sign failed");
    if (timestamp) {
        // Any token will do: only its presence is read.
        static const unsigned char token[] = {0x30, 0x03, 0x02, 0x01, 0x01};
        CMS_SignerInfo* signer = sk_CMS_SignerInfo_value(CMS_get0_SignerInfos(cms), 0);
        CMS_unsigned_add1_attr_by_NID(signer, NID_id_smime_aa_timeStampToken, V_ASN1_SEQUENCE, token,
                                      sizeof token);
    }
    const int length = i2d_CMS_ContentInfo(cms, nullptr);
    QByteArray der(length, Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(der.data());
    i2d_CMS_ContentInfo(cms, &out);
    CMS_ContentInfo_free(cms);
    return der;
}

} // namespace

SuperBlobBuilder& SuperBlobBuilder::identifier(const QByteArray& identifier)
{
    m_identifier = identifier;
    return *this;
}

SuperBlobBuilder& SuperBlobBuilder::teamIdentifier(const QByteArray& team)
{
    m_team = team;
    return *this;
}

SuperBlobBuilder& SuperBlobBuilder::flags(std::uint32_t flags)
{
    m_flags = flags;
    return *this;
}

SuperBlobBuilder& SuperBlobBuilder::pageSizeLog2(std::uint8_t log2)
{
    m_pageSizeLog2 = log2;
    return *this;
}

SuperBlobBuilder& SuperBlobBuilder::hashType(std::uint8_t type)
{
    m_hashType = type;
    return *this;
}

SuperBlobBuilder& SuperBlobBuilder::alternateSha256Directory()
{
    m_alternate = true;
    return *this;
}

SuperBlobBuilder& SuperBlobBuilder::entitlements(const QByteArray& xml)
{
    m_entitlements = xml;
    return *this;
}

SuperBlobBuilder& SuperBlobBuilder::infoPlist(const QByteArray& bytes)
{
    m_infoPlist = bytes;
    return *this;
}

SuperBlobBuilder& SuperBlobBuilder::cmsSigner(const TestIdentity& leaf, const QList<TestIdentity>& others,
                                              bool timestamp)
{
    m_leaf = leaf;
    m_others = others;
    m_timestamp = timestamp;
    return *this;
}

QByteArray SuperBlobBuilder::codeDirectory(QByteArrayView code, std::uint8_t hashType) const
{
    const std::uint8_t hashSize = hashType == kSha1 ? 20 : 32;
    std::map<std::uint32_t, QByteArray> sealed = {{2, emptyRequirements()}};
    if (m_infoPlist)
        sealed[1] = *m_infoPlist;
    if (m_entitlements)
        sealed[5] = blob(kEntitlementsMagic, *m_entitlements);
    const std::uint32_t specialSlots = sealed.rbegin()->first;

    const qsizetype pageSize =
        m_pageSizeLog2 == 0 ? std::max<qsizetype>(code.size(), 1) : qsizetype(1) << m_pageSizeLog2;
    const qsizetype pages = (code.size() + pageSize - 1) / pageSize;

    QByteArray cd(kCodeDirectoryHeaderBytes, '\0');
    const std::uint32_t identOffset = std::uint32_t(cd.size());
    cd += m_identifier + '\0';
    std::uint32_t teamOffset = 0;
    if (!m_team.isEmpty()) {
        teamOffset = std::uint32_t(cd.size());
        cd += m_team + '\0';
    }
    for (std::uint32_t slot = specialSlots; slot >= 1; --slot) {
        const auto found = sealed.find(slot);
        cd += found == sealed.end() ? QByteArray(hashSize, '\0')
                                    : digest(hashType, found->second).left(hashSize);
    }
    const std::uint32_t hashOffset = std::uint32_t(cd.size());
    for (qsizetype page = 0; page < pages; ++page)
        cd +=
            digest(hashType, code.sliced(page * pageSize, std::min(pageSize, code.size() - page * pageSize)));

    set32(cd, 0, kCodeDirectoryMagic);
    set32(cd, 4, std::uint32_t(cd.size()));
    set32(cd, 8, 0x20400);
    set32(cd, 12, m_flags);
    set32(cd, 16, hashOffset);
    set32(cd, 20, identOffset);
    set32(cd, 24, specialSlots);
    set32(cd, 28, std::uint32_t(pages));
    set32(cd, 32, std::uint32_t(code.size()));
    cd[36] = char(hashSize);
    cd[37] = char(hashType);
    cd[39] = char(m_pageSizeLog2);
    set32(cd, 48, teamOffset);
    return cd;
}

QByteArray SuperBlobBuilder::build(QByteArrayView code) const
{
    const QByteArray primary = codeDirectory(code, m_hashType);
    std::vector<std::pair<std::uint32_t, QByteArray>> blobs = {{0, primary}, {2, emptyRequirements()}};
    if (m_entitlements)
        blobs.emplace_back(5, blob(kEntitlementsMagic, *m_entitlements));
    if (m_alternate)
        blobs.emplace_back(0x1000, codeDirectory(code, kSha256));
    blobs.emplace_back(0x10000,
                       blob(kCmsWrapperMagic,
                            m_leaf ? cmsSignature(*m_leaf, m_others, m_timestamp, primary) : QByteArray()));

    QByteArray index;
    QByteArray body;
    const std::uint32_t headerSize = std::uint32_t(12 + 8 * blobs.size());
    for (const auto& [type, bytes] : blobs) {
        put32(index, type);
        put32(index, headerSize + std::uint32_t(body.size()));
        body += bytes;
    }
    QByteArray out;
    put32(out, kSuperBlobMagic);
    put32(out, headerSize + std::uint32_t(body.size()));
    put32(out, std::uint32_t(blobs.size()));
    return out + index + body;
}

} // namespace zelvix::test
