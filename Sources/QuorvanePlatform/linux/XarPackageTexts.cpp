#include "XarPackageTexts.h"

#include "ByteSource.h"
#include "CodeSignatureCms_p.h"
#include "FileSystemError.h"
#include "PackageFolders.h"
#include "RegularFile.h"

#include <QFileInfo>
#include <QStringList>
#include <QXmlStreamReader>
#include <QtEndian>

#include <archive.h>
#include <archive_entry.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <optional>

namespace zelvix::platform {
namespace {

constexpr qint64 kHeaderBytes = 28;
constexpr quint32 kXarMagic = 0x78617221; // "xar!"
constexpr qint64 kMaxChecksumBytes = 64;
constexpr qint64 kMaxSignatureBytes = 65536;
constexpr int kArchiveBlockBytes = 65536;

struct XarHeader
{
    qint64 headerSize = 0;
    qint64 compressedLength = 0;
    qint64 uncompressedLength = 0;
};

struct HeapRange
{
    qint64 offset = -1;
    qint64 size = -1;
    bool isValid() const { return offset >= 0 && size > 0; }
};

struct TableOfContents
{
    QString checksumStyle;
    HeapRange checksum;
    bool hasSignature = false;
    QString signatureStyle;
    HeapRange signature;
    /// Base64 texts, signing certificate first.
    QStringList certificates;
};

// The header's lengths as declared, unchecked: the listing judges a table too large to read
// by them, where the signature reader refuses the header outright.
std::optional<XarHeader> declaredLengths(const ByteSource& source)
{
    const QByteArray bytes = source.read(0, kHeaderBytes);
    if (bytes.size() < kHeaderBytes)
        return std::nullopt;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    if (qFromBigEndian<quint32>(data) != kXarMagic)
        return std::nullopt;
    const quint64 compressed = qFromBigEndian<quint64>(data + 8);
    const quint64 uncompressed = qFromBigEndian<quint64>(data + 16);
    constexpr quint64 cap = quint64(std::numeric_limits<qint64>::max());
    return XarHeader{.headerSize = qFromBigEndian<quint16>(data + 4),
                     .compressedLength = qint64(std::min(compressed, cap)),
                     .uncompressedLength = qint64(std::min(uncompressed, cap))};
}

// Either side of the table beyond the limit: neither is read, inflated or parsed.
bool exceedsTableLimit(const XarHeader& header)
{
    return header.compressedLength > XarPackageTexts::kMaxTableOfContentsBytes ||
           header.uncompressedLength > XarPackageTexts::kMaxTableOfContentsBytes;
}

std::optional<XarHeader> readHeader(const ByteSource& source)
{
    std::optional<XarHeader> header = declaredLengths(source);
    if (!header || header->headerSize < kHeaderBytes || header->headerSize > source.size() ||
        header->compressedLength == 0 || header->compressedLength > source.size() - header->headerSize ||
        header->uncompressedLength == 0 || exceedsTableLimit(*header))
        return std::nullopt;
    return header;
}

std::optional<QByteArray> inflate(const QByteArray& compressed, qint64 expectedLength)
{
    QByteArray out(expectedLength, Qt::Uninitialized);
    uLongf outLength = uLongf(expectedLength);
    const int status =
        uncompress(reinterpret_cast<Bytef*>(out.data()), &outLength,
                   reinterpret_cast<const Bytef*>(compressed.constData()), uLong(compressed.size()));
    if (status != Z_OK)
        return std::nullopt;
    out.truncate(qsizetype(outLength));
    return out;
}

// How many bytes the compressed table inflates to, counted up to one past its declared
// length; -1 when it is damaged or cut short. Read and inflated piece by piece, so neither
// side is ever held whole.
qint64 inflatedLength(const ByteSource& source, const XarHeader& declared)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return -1;
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> closer(&stream, &inflateEnd);
    QByteArray out(kArchiveBlockBytes, Qt::Uninitialized);
    QByteArray piece;
    qint64 offset = declared.headerSize;
    const qint64 end = declared.headerSize + declared.compressedLength;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (stream.avail_in == 0) {
            if (offset >= end)
                return -1;
            piece = source.read(offset, std::min<qint64>(kArchiveBlockBytes, end - offset));
            if (piece.isEmpty())
                return -1;
            offset += piece.size();
            stream.next_in = reinterpret_cast<Bytef*>(piece.data());
            stream.avail_in = uInt(piece.size());
        }
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = uInt(out.size());
        status = ::inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            return -1;
        if (qint64(stream.total_out) > declared.uncompressedLength)
            return declared.uncompressedLength + 1;
    }
    return qint64(stream.total_out);
}

qint64 readNumber(QXmlStreamReader& xml)
{
    bool ok = false;
    const qint64 value = xml.readElementText().trimmed().toLongLong(&ok);
    return ok ? value : -1;
}

// Reads offset and size below the current element, and any certificates inside it.
HeapRange readRange(QXmlStreamReader& xml, QStringList* certificates)
{
    HeapRange range;
    const int depth = 1;
    int level = depth;
    while (level > 0 && !xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --level;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (level == depth && name == QLatin1String("offset"))
            range.offset = readNumber(xml);
        else if (level == depth && name == QLatin1String("size"))
            range.size = readNumber(xml);
        else if (certificates != nullptr && name == QLatin1String("X509Certificate"))
            certificates->append(xml.readElementText().simplified().remove(QLatin1Char(' ')));
        else
            ++level;
    }
    return range;
}

std::optional<TableOfContents> parseTableOfContents(const QByteArray& xmlText)
{
    TableOfContents toc;
    QXmlStreamReader xml(xmlText);
    QStringList path;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (!path.isEmpty())
                path.removeLast();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        const bool inToc =
            path.size() == 2 && path.at(0) == QLatin1String("xar") && path.at(1) == QLatin1String("toc");
        if (inToc && name == QLatin1String("checksum")) {
            toc.checksumStyle = xml.attributes().value(QLatin1String("style")).toString().toLower();
            toc.checksum = readRange(xml, nullptr);
        } else if (inToc && name == QLatin1String("signature") && !toc.hasSignature) {
            toc.hasSignature = true;
            toc.signatureStyle = xml.attributes().value(QLatin1String("style")).toString();
            toc.signature = readRange(xml, &toc.certificates);
        } else {
            path.append(name);
        }
    }
    if (xml.hasError())
        return std::nullopt;
    return toc;
}

const EVP_MD* digestNamed(const QString& style)
{
    if (style == QLatin1String("sha1"))
        return EVP_sha1();
    if (style == QLatin1String("sha256"))
        return EVP_sha256();
    if (style == QLatin1String("sha512"))
        return EVP_sha512();
    if (style == QLatin1String("md5"))
        return EVP_md5();
    return nullptr;
}

QByteArray digestOf(const EVP_MD* md, const QByteArray& bytes)
{
    unsigned char value[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.constData(), size_t(bytes.size()), value, &length, md, nullptr) != 1)
        return {};
    return QByteArray(reinterpret_cast<const char*>(value), int(length));
}

bool rsaSignatureVerifies(const QByteArray& leafDer, const EVP_MD* md, const QByteArray& checksum,
                          const QByteArray& signature)
{
    const auto* in = reinterpret_cast<const unsigned char*>(leafDer.constData());
    std::unique_ptr<X509, decltype(&X509_free)> leaf(d2i_X509(nullptr, &in, long(leafDer.size())),
                                                     &X509_free);
    if (!leaf)
        return false;
    EVP_PKEY* key = X509_get0_pubkey(leaf.get());
    if (key == nullptr || EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA)
        return false;
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(EVP_PKEY_CTX_new(key, nullptr),
                                                                        &EVP_PKEY_CTX_free);
    return context && EVP_PKEY_verify_init(context.get()) == 1 &&
           EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) == 1 &&
           EVP_PKEY_CTX_set_signature_md(context.get(), md) == 1 &&
           EVP_PKEY_verify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                           size_t(signature.size()),
                           reinterpret_cast<const unsigned char*>(checksum.constData()),
                           size_t(checksum.size())) == 1;
}

QString report(const QString& packagePath, const QString& status, const QStringList& chainNames = {})
{
    QStringList lines{QStringLiteral("Package \"%1\":").arg(QFileInfo(packagePath).fileName()),
                      QStringLiteral("   Status: ") + status};
    if (!chainNames.isEmpty()) {
        lines.append(QStringLiteral("   Certificate Chain:"));
        for (qsizetype i = 0; i < chainNames.size(); ++i)
            lines.append(QStringLiteral("    %1. %2").arg(i + 1).arg(chainNames.at(i)));
    }
    return lines.join(QLatin1Char('\n'));
}

QString judgeSignature(const QString& packagePath, const ByteSource& source, const XarHeader& header,
                       const QByteArray& compressedToc, const TableOfContents& toc,
                       const TrustAnchors& anchors)
{
    const QString invalid = report(packagePath, QStringLiteral("invalid signature"));
    const EVP_MD* md = digestNamed(toc.checksumStyle);
    if (md == nullptr || toc.signatureStyle != QLatin1String("RSA") || !toc.checksum.isValid() ||
        !toc.signature.isValid() || toc.checksum.size > kMaxChecksumBytes ||
        toc.signature.size > kMaxSignatureBytes || toc.certificates.isEmpty())
        return invalid;
    const qint64 heapStart = header.headerSize + header.compressedLength;
    const QByteArray storedChecksum = source.read(heapStart + toc.checksum.offset, toc.checksum.size);
    const QByteArray signature = source.read(heapStart + toc.signature.offset, toc.signature.size);
    if (storedChecksum.size() != toc.checksum.size || signature.size() != toc.signature.size ||
        storedChecksum != digestOf(md, compressedToc))
        return invalid;

    QList<QByteArray> chain;
    QStringList names;
    for (const QString& text : toc.certificates) {
        const QByteArray der =
            QByteArray::fromBase64(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        const std::optional<QString> name = detail::certificateCommonName(der);
        if (der.isEmpty() || !name)
            return invalid;
        chain.append(der);
        names.append(*name);
    }
    if (!rsaSignatureVerifies(chain.first(), md, storedChecksum, signature))
        return invalid;
    if (!anchors.verifies(chain))
        return report(packagePath, QStringLiteral("signed by untrusted certificate"));
    return report(packagePath, QStringLiteral("signed"), names);
}

// The outer archive's current member, handed to the inner reader piece by piece.
struct MemberStream
{
    archive* outer = nullptr;
    char buffer[kArchiveBlockBytes];
};

la_ssize_t readMember(archive*, void* clientData, const void** block)
{
    auto* stream = static_cast<MemberStream*>(clientData);
    *block = stream->buffer;
    return archive_read_data(stream->outer, stream->buffer, sizeof stream->buffer);
}

using ArchivePointer = std::unique_ptr<archive, decltype(&archive_read_free)>;

// What one listing has used of its bounds, over all its payload members.
struct ListingBudget
{
    PackageToolTexts::PayloadBounds bounds;
    std::chrono::steady_clock::time_point deadline;
    std::int64_t entries = 0;
    std::int64_t inflatedBytes = 0;
    PackageToolTexts::PayloadLimit stoppedAt = PackageToolTexts::PayloadLimit::none;

    bool exhausted(std::int64_t memberBytes)
    {
        using Limit = PackageToolTexts::PayloadLimit;
        if (entries >= bounds.maxEntries)
            stoppedAt = Limit::entries;
        else if (inflatedBytes + memberBytes > bounds.maxDecompressedBytes)
            stoppedAt = Limit::decompressedBytes;
        else if (std::chrono::steady_clock::now() > deadline)
            stoppedAt = Limit::time;
        return stoppedAt != Limit::none;
    }
};

// Lists one payload member's entries. Entry data is read block by block rather than
// skipped, so a huge (or endless) entry is stopped at the bound instead of inflated whole.
void listPayload(archive* outer, QStringList& lines, ListingBudget& budget)
{
    auto stream = std::make_unique<MemberStream>();
    stream->outer = outer;
    ArchivePointer inner(archive_read_new(), &archive_read_free);
    archive_read_support_filter_gzip(inner.get());
    archive_read_support_format_cpio(inner.get());
    if (archive_read_open(inner.get(), stream.get(), nullptr, &readMember, nullptr) != ARCHIVE_OK)
        return;
    // Bytes out of the decompressor, headers included.
    const auto memberBytes = [&inner] { return std::int64_t(archive_filter_bytes(inner.get(), 0)); };
    archive_entry* entry = nullptr;
    while (!budget.exhausted(memberBytes()) && archive_read_next_header(inner.get(), &entry) == ARCHIVE_OK) {
        const char* utf8 = archive_entry_pathname_utf8(entry);
        const char* raw = archive_entry_pathname(entry);
        if (utf8 != nullptr)
            lines.append(QString::fromUtf8(utf8));
        else if (raw != nullptr)
            lines.append(QString::fromLocal8Bit(raw));
        ++budget.entries;
        const void* block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        int status = ARCHIVE_OK;
        while (!budget.exhausted(memberBytes()) &&
               (status = archive_read_data_block(inner.get(), &block, &size, &offset)) == ARCHIVE_OK) {
        }
        if (budget.stoppedAt != PackageToolTexts::PayloadLimit::none)
            break;
        if (status != ARCHIVE_EOF)
            break;
    }
    budget.inflatedBytes += memberBytes();
}

bool isPayloadMember(const QString& name)
{
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return (parts.size() == 1 || parts.size() == 2) && parts.last() == QLatin1String("Payload");
}

} // namespace

XarPackageTexts::XarPackageTexts(TrustAnchors anchors, PayloadBounds bounds)
    : m_anchors(std::move(anchors)), m_bounds(bounds)
{
}

QString XarPackageTexts::signatureText(const QString& packagePath) const
{
    try {
        const RegularFile file = RegularFile::open(packagePath);
        const FileByteSource source(file);
        const std::optional<XarHeader> header = readHeader(source);
        if (!header)
            return {};
        const QByteArray compressedToc = source.read(header->headerSize, header->compressedLength);
        if (compressedToc.size() != header->compressedLength)
            return {};
        const std::optional<QByteArray> tocText = inflate(compressedToc, header->uncompressedLength);
        if (!tocText)
            return {};
        const std::optional<TableOfContents> toc = parseTableOfContents(*tocText);
        if (!toc)
            return {};
        if (!toc->hasSignature)
            return report(packagePath, QStringLiteral("no signature"));
        const QString text = judgeSignature(packagePath, source, *header, compressedToc, *toc, m_anchors);
        ERR_clear_error();
        return text;
    } catch (const FileSystemError&) {
        return {};
    }
}

QString XarPackageTexts::payloadText(const QString& packagePath) const
{
    return payloadListing(packagePath).text;
}

PackageToolTexts::PayloadListing XarPackageTexts::payloadListing(const QString& packagePath) const
{
    ListingBudget budget{.bounds = m_bounds, .deadline = std::chrono::steady_clock::now() + m_bounds.maxTime};
    try {
        const RegularFile file = RegularFile::open(packagePath);
        // The archive library reads the whole table of contents, and builds an entry for each
        // of its files, inside its first header call, where no bound reaches it. So the table
        // is judged first: its declared length counts against the bytes a listing may inflate,
        // and it must inflate to no more than it declares (a package that lies about it is
        // not read further).
        const FileByteSource source(file);
        if (const std::optional<XarHeader> declared = declaredLengths(source)) {
            if (declared->uncompressedLength > m_bounds.maxDecompressedBytes || exceedsTableLimit(*declared))
                return {{}, PayloadLimit::decompressedBytes};
            if (declared->headerSize < kHeaderBytes ||
                declared->compressedLength > source.size() - declared->headerSize)
                return {};
            const qint64 length = inflatedLength(source, *declared);
            if (length > declared->uncompressedLength)
                return {{}, PayloadLimit::decompressedBytes};
            if (length < 0)
                return {};
            budget.inflatedBytes = declared->uncompressedLength;
        }
        ArchivePointer outer(archive_read_new(), &archive_read_free);
        archive_read_support_format_xar(outer.get());
        if (archive_read_open_fd(outer.get(), file.descriptor(), kArchiveBlockBytes) != ARCHIVE_OK)
            return {};
        QStringList lines;
        archive_entry* entry = nullptr;
        while (budget.stoppedAt == PayloadLimit::none &&
               archive_read_next_header(outer.get(), &entry) == ARCHIVE_OK) {
            const char* name = archive_entry_pathname(entry);
            if (name != nullptr && archive_entry_filetype(entry) == AE_IFREG &&
                isPayloadMember(QString::fromUtf8(name)))
                listPayload(outer.get(), lines, budget);
            archive_read_data_skip(outer.get());
        }
        return {lines.join(QLatin1Char('\n')).trimmed(), budget.stoppedAt};
    } catch (const FileSystemError&) {
        return {};
    }
}

} // namespace zelvix::platform
