#include "FileDigest.h"

#include "FileSystemError.h"
#include "RegularFile.h"

#include <openssl/evp.h>

#include <cerrno>
#include <memory>

namespace zelvix::platform::FileDigest {
namespace {

constexpr std::size_t kReadBytes = 65536;

/// The algorithm fetched from its provider once: a fetch per digest takes a lock that
/// threads digesting many small files side by side would queue at.
const EVP_MD* messageDigest(Algorithm algorithm)
{
    static EVP_MD* const md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    static EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    if (algorithm == Algorithm::md5)
        return md5 ? md5 : EVP_md5();
    return sha256 ? sha256 : EVP_sha256();
}

/// Each thread's own context and read buffer for the one-call digests: a scan that digests
/// hundreds of thousands of small files side by side would otherwise make and free both for
/// every file (the buffer's pages handed back to the kernel and faulted in again).
struct ThreadDigest
{
    struct Free
    {
        void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
    };
    std::unique_ptr<EVP_MD_CTX, Free> context{EVP_MD_CTX_new()};
    std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(kReadBytes);

    static ThreadDigest& ofThisThread()
    {
        thread_local ThreadDigest digest;
        return digest;
    }

    void start(Algorithm algorithm, const QString& path)
    {
        if (!context || EVP_DigestInit_ex(context.get(), messageDigest(algorithm), nullptr) != 1)
            throw FileSystemError(ENOMEM, path);
    }
    void add(const char* bytes, std::size_t size, const QString& path)
    {
        if (size > 0 && EVP_DigestUpdate(context.get(), bytes, size) != 1)
            throw FileSystemError(ENOMEM, path);
    }
    QByteArray finish(const QString& path)
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
            throw FileSystemError(ENOMEM, path);
        return QByteArray(reinterpret_cast<const char*>(digest), qsizetype(length));
    }
};

} // namespace

struct Running::Context
{
    struct Free
    {
        void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
    };
    std::unique_ptr<EVP_MD_CTX, Free> digest{EVP_MD_CTX_new()};
    QString path;
};

Running::Running(Algorithm algorithm, const QString& path) : m_context(std::make_unique<Context>())
{
    m_context->path = path;
    if (!m_context->digest ||
        EVP_DigestInit_ex(m_context->digest.get(), messageDigest(algorithm), nullptr) != 1)
        throw FileSystemError(ENOMEM, path);
}

Running::~Running() = default;
Running::Running(Running&&) noexcept = default;
Running& Running::operator=(Running&&) noexcept = default;

void Running::add(QByteArrayView bytes)
{
    if (!bytes.isEmpty() &&
        EVP_DigestUpdate(m_context->digest.get(), bytes.data(), std::size_t(bytes.size())) != 1)
        throw FileSystemError(ENOMEM, m_context->path);
}

QByteArray Running::bytes()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(m_context->digest.get(), digest, &length) != 1)
        throw FileSystemError(ENOMEM, m_context->path);
    return QByteArray(reinterpret_cast<const char*>(digest), qsizetype(length));
}

QString Running::hex()
{
    return QString::fromLatin1(bytes().toHex());
}

QString ofFile(Algorithm algorithm, const QString& path)
{
    RegularFile file = RegularFile::open(path);
    return ofFile(algorithm, file);
}

QString ofFile(Algorithm algorithm, const NativePath& path)
{
    RegularFile file = RegularFile::open(path, {});
    return ofFile(algorithm, file);
}

QByteArray bytesOfFile(Algorithm algorithm, RegularFile& file)
{
    ThreadDigest& digest = ThreadDigest::ofThisThread();
    digest.start(algorithm, file.path());
    for (;;) {
        const std::size_t got = file.read(digest.buffer.get(), kReadBytes);
        digest.add(digest.buffer.get(), got, file.path());
        if (got < kReadBytes)
            break;
    }
    return digest.finish(file.path());
}

QString ofFile(Algorithm algorithm, RegularFile& file)
{
    return QString::fromLatin1(bytesOfFile(algorithm, file).toHex());
}

QByteArray bytesOfBytes(Algorithm algorithm, QByteArrayView bytes)
{
    ThreadDigest& digest = ThreadDigest::ofThisThread();
    digest.start(algorithm, QString());
    digest.add(bytes.data(), std::size_t(bytes.size()), QString());
    return digest.finish(QString());
}

QString ofBytes(Algorithm algorithm, QByteArrayView bytes)
{
    return QString::fromLatin1(bytesOfBytes(algorithm, bytes).toHex());
}

} // namespace zelvix::platform::FileDigest
