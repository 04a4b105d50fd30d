#include "FileDigest.h"

#include "FileSystemError.h"
#include "RegularFile.h"

#include <openssl/evp.h>

#include <cerrno>
#include <memory>

namespace zelvix::platform::FileDigest {
namespace {

constexpr std::size_t kReadBytes = 65536;

const EVP_MD* messageDigest(Algorithm algorithm)
{
    return algorithm == Algorithm::md5 ? EVP_md5() : EVP_sha256();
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
