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
    Running computation(algorithm, file.path());
    const auto buffer = std::make_unique_for_overwrite<char[]>(kReadBytes);
    for (;;) {
        const std::size_t got = file.read(buffer.get(), kReadBytes);
        computation.add(QByteArrayView(buffer.get(), qsizetype(got)));
        if (got < kReadBytes)
            break;
    }
    return computation.bytes();
}

QString ofFile(Algorithm algorithm, RegularFile& file)
{
    return QString::fromLatin1(bytesOfFile(algorithm, file).toHex());
}

QByteArray bytesOfBytes(Algorithm algorithm, QByteArrayView bytes)
{
    Running computation(algorithm, QString());
    computation.add(bytes);
    return computation.bytes();
}

QString ofBytes(Algorithm algorithm, QByteArrayView bytes)
{
    return QString::fromLatin1(bytesOfBytes(algorithm, bytes).toHex());
}

} // namespace zelvix::platform::FileDigest
