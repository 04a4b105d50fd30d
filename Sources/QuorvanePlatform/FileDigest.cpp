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

/// One running digest computation.
class Computation
{
public:
    Computation(Algorithm algorithm, const QString& path) : m_context(EVP_MD_CTX_new()), m_path(path)
    {
        if (!m_context || EVP_DigestInit_ex(m_context.get(), messageDigest(algorithm), nullptr) != 1)
            throw FileSystemError(ENOMEM, m_path);
    }

    void add(const char* bytes, std::size_t length)
    {
        if (length > 0 && EVP_DigestUpdate(m_context.get(), bytes, length) != 1)
            throw FileSystemError(ENOMEM, m_path);
    }

    QString hex()
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (EVP_DigestFinal_ex(m_context.get(), digest, &length) != 1)
            throw FileSystemError(ENOMEM, m_path);
        return QString::fromLatin1(
            QByteArray::fromRawData(reinterpret_cast<const char*>(digest), qsizetype(length)).toHex());
    }

private:
    struct Free
    {
        void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
    };
    std::unique_ptr<EVP_MD_CTX, Free> m_context;
    QString m_path;
};

} // namespace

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

QString ofFile(Algorithm algorithm, RegularFile& file)
{
    Computation computation(algorithm, file.path());
    const auto buffer = std::make_unique_for_overwrite<char[]>(kReadBytes);
    for (;;) {
        const std::size_t got = file.read(buffer.get(), kReadBytes);
        computation.add(buffer.get(), got);
        if (got < kReadBytes)
            break;
    }
    return computation.hex();
}

QString ofBytes(Algorithm algorithm, QByteArrayView bytes)
{
    Computation computation(algorithm, QString());
    computation.add(bytes.data(), std::size_t(bytes.size()));
    return computation.hex();
}

} // namespace zelvix::platform::FileDigest
