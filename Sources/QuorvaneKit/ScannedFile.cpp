#include "ScannedFile.h"

#include "FileSystemError.h"

#include <algorithm>
#include <memory>

namespace zelvix {
namespace {

constexpr qsizetype kChunkBytes = 65536;

} // namespace

ScannedFile::ScannedFile(platform::RegularFile file, qsizetype keptBytes)
    : m_file(std::move(file)), m_keptLimit(std::max<qsizetype>(keptBytes, 0))
{
}

std::optional<ScannedFile> ScannedFile::open(const platform::NativePath& hostPath, qsizetype keptBytes)
{
    try {
        return ScannedFile(platform::RegularFile::open(hostPath, {}), keptBytes);
    } catch (const platform::FileSystemError&) {
        return std::nullopt;
    }
}

bool ScannedFile::keepMore(qsizetype count)
{
    if (m_endSeen || m_failed || count <= 0)
        return false;
    if (m_kept.capacity() == 0) {
        // The size from opening is a hint only: the file may have grown or shrunk since.
        m_kept.reserve(std::min<qsizetype>(m_keptLimit, qsizetype(std::max<qint64>(m_file.size(), 0)) + 1));
    }
    const qsizetype start = m_kept.size();
    m_kept.resize(start + count);
    std::size_t got = 0;
    try {
        got = m_file.read(m_kept.data() + start, std::size_t(count));
    } catch (const platform::FileSystemError&) {
        m_failed = true;
    }
    m_kept.resize(start + qsizetype(got));
    if (!m_failed && got < std::size_t(count))
        m_endSeen = true;
    return !m_failed && !m_endSeen;
}

const QByteArray& ScannedFile::leading(qsizetype count)
{
    const qsizetype wanted = std::min(count, m_keptLimit);
    if (m_kept.size() < wanted)
        keepMore(wanted - m_kept.size());
    return m_kept;
}

void ScannedFile::readThrough()
{
    try {
        platform::FileDigest::Running digest(platform::FileDigest::Algorithm::sha256, m_file.path());
        digest.add(m_kept);
        while (m_kept.size() < m_keptLimit) {
            const qsizetype start = m_kept.size();
            const bool more = keepMore(std::min(kChunkBytes, m_keptLimit - start));
            digest.add(QByteArrayView(m_kept).sliced(start));
            if (!more)
                break;
        }
        if (!m_endSeen && !m_failed) {
            const auto buffer = std::make_unique_for_overwrite<char[]>(std::size_t(kChunkBytes));
            for (;;) {
                const std::size_t got = m_file.read(buffer.get(), std::size_t(kChunkBytes));
                if (got > 0)
                    m_cut = true;
                digest.add(QByteArrayView(buffer.get(), qsizetype(got)));
                if (got < std::size_t(kChunkBytes))
                    break;
            }
            m_endSeen = true;
        }
        if (m_failed)
            return;
        m_readToEnd = true;
        m_sha256 = digest.hex();
    } catch (const platform::FileSystemError&) {
        m_failed = true;
    }
}

} // namespace zelvix
