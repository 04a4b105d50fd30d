#pragma once

#include "care/BenchmarkFileIO.h"
#include "care/DiskBenchmarkService.h"
#include "care/DiskInfoSource.h"

#include <QDateTime>

#include <atomic>
#include <set>

namespace zelvix::test {

/// The disk utility's answer, fixed.
class FixedDiskInfo final : public DiskUtilityInfoSource
{
public:
    explicit FixedDiskInfo(std::optional<QByteArray> answer) : m_answer(std::move(answer)) {}
    std::optional<QByteArray> rootVolumeInfo() override { return m_answer; }

private:
    std::optional<QByteArray> m_answer;
};

/// File calls that touch no disk: every open succeeds, every transfer moves the whole size.
class NullFileIO : public BenchmarkFileIO
{
public:
    int create(const QString&) override { return open(); }
    int openForWriting(const QString&) override { return open(); }
    int openForReading(const QString&) override { return open(); }
    std::int64_t write(int, const void*, std::size_t size) override { return std::int64_t(size); }
    std::int64_t read(int, void*, std::size_t size) override { return std::int64_t(size); }
    std::int64_t seek(int, std::int64_t offset) override { return offset; }
    void flush(int) override {}
    void close(int fd) override { open_.erase(fd); }
    void remove(const QString&) override {}

    std::set<int> open_;

private:
    int open()
    {
        open_.insert(++m_last);
        return m_last;
    }
    int m_last = 100;
};

/// The real file calls, which can be made to fail one way, and which record what stays open.
class FaultyFileIO final : public BenchmarkFileIO
{
public:
    enum class Fault { none, shortWrite, shortRead, refuseRead };
    explicit FaultyFileIO(Fault fault) : m_fault(fault) {}

    int create(const QString& path) override { return track(BenchmarkFileIO::create(path)); }
    int openForWriting(const QString& path) override { return track(BenchmarkFileIO::openForWriting(path)); }
    int openForReading(const QString& path) override
    {
        return m_fault == Fault::refuseRead ? -1 : track(BenchmarkFileIO::openForReading(path));
    }
    std::int64_t write(int fd, const void* buffer, std::size_t size) override
    {
        // The second block comes out short.
        if (m_fault == Fault::shortWrite && ++m_writes == 2)
            return std::int64_t(BenchmarkFileIO::write(fd, buffer, size / 2));
        return BenchmarkFileIO::write(fd, buffer, size);
    }
    std::int64_t read(int fd, void* buffer, std::size_t size) override
    {
        if (m_fault == Fault::shortRead && ++m_reads == 3)
            return 4096;
        return BenchmarkFileIO::read(fd, buffer, size);
    }
    void close(int fd) override
    {
        m_open.erase(fd);
        BenchmarkFileIO::close(fd);
    }

    const std::set<int>& openDescriptors() const { return m_open; }

private:
    int track(int fd)
    {
        if (fd >= 0)
            m_open.insert(fd);
        return fd;
    }
    Fault m_fault;
    int m_writes = 0;
    int m_reads = 0;
    std::set<int> m_open;
};

/// An environment over `io` in `folder` with a clock that moves a millisecond at each reading,
/// a fixed scratch name, a counting random source and a fixed disk answer.
inline DiskBenchmarkService::Environment
testEnvironment(BenchmarkFileIO& io, DiskInfoSource& diskInfo, const QString& folder,
                const QString& identifier = QStringLiteral("0A1B2C3D-0000-4000-8000-00000000CAFE"))
{
    auto clock = std::make_shared<std::int64_t>(0);
    auto draws = std::make_shared<std::uint32_t>(0);
    DiskBenchmarkService::Environment environment;
    environment.io = &io;
    environment.folder = folder;
    environment.newIdentifier = [identifier] { return identifier; };
    environment.nanoseconds = [clock] { return *clock += 1'000'000; };
    environment.uniform = [draws](std::uint32_t bound) { return (*draws)++ % bound; };
    environment.diskInfo = &diskInfo;
    environment.now = [] { return QDateTime(QDate(2025, 3, 7), QTime(14, 22, 5)); };
    return environment;
}

} // namespace zelvix::test
