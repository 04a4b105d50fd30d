#include "XarBuilder.h"

#include <QtEndian>

#include <archive.h>
#include <archive_entry.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <zlib.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace zelvix::test::XarBuilder {
namespace {

la_ssize_t appendTo(archive*, void* clientData, const void* buffer, size_t length)
{
    static_cast<QByteArray*>(clientData)->append(static_cast<const char*>(buffer), qsizetype(length));
    return la_ssize_t(length);
}

using WriterPointer = std::unique_ptr<archive, decltype(&archive_write_free)>;

void addEntry(archive* writer, const QString& path, bool isFolder, const QByteArray& bytes)
{
    std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(),
                                                                        &archive_entry_free);
    const QByteArray name = path.toUtf8();
    archive_entry_set_pathname(entry.get(), name.constData());
    archive_entry_set_filetype(entry.get(), isFolder ? AE_IFDIR : AE_IFREG);
    archive_entry_set_perm(entry.get(), isFolder ? 0755 : 0644);
    archive_entry_set_size(entry.get(), isFolder ? 0 : bytes.size());
    if (archive_write_header(writer, entry.get()) != ARCHIVE_OK)
        throw std::runtime_error(archive_error_string(writer));
    if (!isFolder && archive_write_data(writer, bytes.constData(), size_t(bytes.size())) != bytes.size())
        throw std::runtime_error("cannot write an archive member");
}

// A cpio writer with gzip over it, appending to `out`.
WriterPointer gzipCpioWriter(QByteArray& out)
{
    WriterPointer writer(archive_write_new(), &archive_write_free);
    archive_write_set_format_cpio(writer.get());
    archive_write_add_filter_gzip(writer.get());
    archive_write_set_bytes_in_last_block(writer.get(), 1);
    archive_write_open(writer.get(), &out, nullptr, &appendTo, nullptr);
    return writer;
}

QByteArray finish(WriterPointer& writer, QByteArray& out)
{
    if (archive_write_close(writer.get()) != ARCHIVE_OK)
        throw std::runtime_error(archive_error_string(writer.get()));
    return out;
}

QByteArray compress(const QByteArray& bytes)
{
    uLongf length = compressBound(uLong(bytes.size()));
    QByteArray out(qsizetype(length), Qt::Uninitialized);
    if (::compress(reinterpret_cast<Bytef*>(out.data()), &length,
                   reinterpret_cast<const Bytef*>(bytes.constData()), uLong(bytes.size())) != Z_OK)
        throw std::runtime_error("cannot compress a table of contents");
    out.truncate(qsizetype(length));
    return out;
}

QByteArray sha1(const QByteArray& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.constData(), size_t(bytes.size()), digest, &length, EVP_sha1(), nullptr);
    return QByteArray(reinterpret_cast<const char*>(digest), int(length));
}

QByteArray rsaSign(EVP_PKEY* key, const QByteArray& digest)
{
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(EVP_PKEY_CTX_new(key, nullptr),
                                                                        &EVP_PKEY_CTX_free);
    size_t length = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(digest.constData());
    if (!context || EVP_PKEY_sign_init(context.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_CTX_set_signature_md(context.get(), EVP_sha1()) != 1 ||
        EVP_PKEY_sign(context.get(), nullptr, &length, in, size_t(digest.size())) != 1)
        throw std::runtime_error("cannot sign a table of contents");
    QByteArray signature(qsizetype(length), Qt::Uninitialized);
    if (EVP_PKEY_sign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, in,
                      size_t(digest.size())) != 1)
        throw std::runtime_error("cannot sign a table of contents");
    signature.truncate(qsizetype(length));
    return signature;
}

QByteArray header(qint64 compressedLength, qint64 uncompressedLength)
{
    QByteArray bytes(28, '\0');
    auto* data = reinterpret_cast<uchar*>(bytes.data());
    qToBigEndian<quint32>(0x78617221, data);
    qToBigEndian<quint16>(28, data + 4);
    qToBigEndian<quint16>(1, data + 6);
    qToBigEndian<quint64>(quint64(compressedLength), data + 8);
    qToBigEndian<quint64>(quint64(uncompressedLength), data + 16);
    qToBigEndian<quint32>(1, data + 24);
    return bytes;
}

} // namespace

QByteArray gzipCpio(const QStringList& paths)
{
    QByteArray out;
    WriterPointer writer = gzipCpioWriter(out);
    for (const QString& path : paths) {
        const bool isFolder = path == QLatin1String(".") || path.endsWith(QLatin1Char('/'));
        addEntry(writer.get(), isFolder && path != QLatin1String(".") ? path.chopped(1) : path, isFolder,
                 QByteArrayLiteral("x"));
    }
    return finish(writer, out);
}

QByteArray gzipCpioWithZeros(const QStringList& before, const QString& zeroPath, qint64 zeroBytes,
                             const QStringList& after)
{
    QByteArray out;
    WriterPointer writer = gzipCpioWriter(out);
    for (const QString& path : before)
        addEntry(writer.get(), path, false, QByteArrayLiteral("x"));
    std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(),
                                                                        &archive_entry_free);
    const QByteArray name = zeroPath.toUtf8();
    archive_entry_set_pathname(entry.get(), name.constData());
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0644);
    archive_entry_set_size(entry.get(), zeroBytes);
    if (archive_write_header(writer.get(), entry.get()) != ARCHIVE_OK)
        throw std::runtime_error(archive_error_string(writer.get()));
    const QByteArray zeros(65536, '\0');
    for (qint64 left = zeroBytes; left > 0; left -= zeros.size()) {
        const qint64 piece = std::min<qint64>(left, zeros.size());
        if (archive_write_data(writer.get(), zeros.constData(), size_t(piece)) != piece)
            throw std::runtime_error("cannot write an archive member");
    }
    for (const QString& path : after)
        addEntry(writer.get(), path, false, QByteArrayLiteral("x"));
    return finish(writer, out);
}

QByteArray xarWithMembers(const QList<QPair<QString, QByteArray>>& members)
{
    QByteArray out;
    WriterPointer writer(archive_write_new(), &archive_write_free);
    archive_write_set_format_xar(writer.get());
    archive_write_set_bytes_in_last_block(writer.get(), 1);
    archive_write_open(writer.get(), &out, nullptr, &appendTo, nullptr);
    QStringList folders;
    for (const auto& [path, bytes] : members) {
        const QStringList parts = path.split(QLatin1Char('/'));
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const QString folder = parts.mid(0, i).join(QLatin1Char('/'));
            if (!folders.contains(folder)) {
                folders.append(folder);
                addEntry(writer.get(), folder, true, {});
            }
        }
        addEntry(writer.get(), path, false, bytes);
    }
    return finish(writer, out);
}

QByteArray xarFromToc(const QByteArray& tocXml, const QByteArray& heap)
{
    const QByteArray compressed = compress(tocXml);
    return header(compressed.size(), tocXml.size()) + compressed + heap;
}

QByteArray xarWithManyFiles(qint64 fileCount, qint64 declaredLength)
{
    z_stream stream{};
    deflateInit(&stream, Z_BEST_SPEED);
    QByteArray compressed;
    QByteArray out(1 << 16, Qt::Uninitialized);
    qint64 tocLength = 0;
    const auto feed = [&](const QByteArray& text, int flush) {
        tocLength += text.size();
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData()));
        stream.avail_in = uInt(text.size());
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = uInt(out.size());
            deflate(&stream, flush);
            compressed.append(out.constData(), out.size() - qsizetype(stream.avail_out));
        } while (stream.avail_out == 0);
    };
    feed("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xar>\n <toc>\n", Z_NO_FLUSH);
    QByteArray batch;
    batch.reserve((1 << 20) + 256);
    char line[160];
    for (qint64 id = 1; id <= fileCount; ++id) {
        const int length = std::snprintf(line, sizeof line,
                                         "  <file id=\"%lld\"><name>member-%lld</name><type>file</type></file>\n",
                                         static_cast<long long>(id), static_cast<long long>(id));
        batch.append(line, length);
        if (batch.size() > (1 << 20)) {
            feed(batch, Z_NO_FLUSH);
            batch.clear();
        }
    }
    batch += " </toc>\n</xar>\n";
    feed(batch, Z_FINISH);
    deflateEnd(&stream);
    return header(compressed.size(), declaredLength < 0 ? tocLength : declaredLength) + compressed;
}

QByteArray signedXar(const TestIdentity& signer, const QList<QByteArray>& chain,
                     const QStringList& certificateTexts)
{
    QByteArray certificates;
    const qsizetype count = certificateTexts.isEmpty() ? chain.size() : certificateTexts.size();
    for (qsizetype i = 0; i < count; ++i) {
        const QByteArray text =
            certificateTexts.isEmpty() ? chain.at(i).toBase64() : certificateTexts.at(i).toLatin1();
        certificates += "<X509Certificate>" + text + "</X509Certificate>";
    }
    const QByteArray toc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xar>\n <toc>\n"
                           "  <checksum style=\"sha1\"><offset>0</offset><size>20</size></checksum>\n"
                           "  <signature style=\"RSA\"><offset>20</offset><size>256</size>"
                           "<KeyInfo xmlns=\"http://127.0.0.1/2000/09/xmldsig#\"><X509Data>" +
                           certificates +
                           "</X509Data></KeyInfo></signature>\n"
                           "  <file id=\"1\"><name>Distribution</name><type>file</type></file>\n"
                           " </toc>\n</xar>\n";
    const QByteArray compressed = compress(toc);
    const QByteArray checksum = sha1(compressed);
    const QByteArray signature = rsaSign(signer.key(), checksum);
    return header(compressed.size(), toc.size()) + compressed + checksum + signature;
}

qsizetype signatureOffset(const QByteArray& xar)
{
    const auto* data = reinterpret_cast<const uchar*>(xar.constData());
    return qsizetype(28 + qFromBigEndian<quint64>(data + 8) + 20);
}

} // namespace zelvix::test::XarBuilder
