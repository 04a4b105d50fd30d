#pragma once

#include "monitoring/CPUSample.h"
#include "GraphicsAcceleratorReader.h"
#include "monitoring/LatencyProbe.h"
#include "ListeningSocketReader.h"
#include "MemoryCompressorReader.h"
#include "MemoryPressureReader.h"
#include "monitoring/MonitorClock.h"
#include "NetworkConfigurationReader.h"
#include "monitoring/ProcessSampleSource.h"
#include "monitoring/ProcessorTickSource.h"
#include "TemperatureSensorReader.h"
#include "monitoring/VirtualMemorySnapshot.h"
#include "VolumeCapacityReader.h"

#include <QMutex>
#include <QMutexLocker>

#include <deque>
#include <vector>

namespace zelvix::test {

/// A clock moved by hand; `sleep` advances it and records the span.
class ManualClock final : public MonitorClock
{
public:
    TimePoint now() override
    {
        // The lock covers the time and the recorded spans together, because code under test may
        // sleep on a pool thread while the test reads the clock from its own.
        QMutexLocker lock(&m_mutex);
        return m_now;
    }
    void sleep(std::chrono::nanoseconds d) override
    {
        QMutexLocker lock(&m_mutex);
        m_sleeps.push_back(d);
        // The cast is needed because the steady clock may tick more coarsely than nanoseconds; a
        // remainder below one tick is cut off.
        m_now += std::chrono::duration_cast<std::chrono::steady_clock::duration>(d);
    }
    // Moves the time without recording a span, so sleeps() lists just the waits requested through
    // sleep().
    void advance(std::chrono::nanoseconds d)
    {
        QMutexLocker lock(&m_mutex);
        m_now += std::chrono::duration_cast<std::chrono::steady_clock::duration>(d);
    }
    std::vector<std::chrono::nanoseconds> sleeps()
    {
        QMutexLocker lock(&m_mutex);
        return m_sleeps;
    }

private:
    QMutex m_mutex;
    // Starts well away from zero, so a default-constructed time point lies far in the past.
    TimePoint m_now{std::chrono::hours(1000)};
    std::vector<std::chrono::nanoseconds> m_sleeps;
};

/// Tick samples handed out in order; the last one repeats.
class QueuedTickSource final : public ProcessorTickSource
{
public:
    std::deque<std::optional<CPUSample>> queue;
    int reads = 0;

    std::optional<CPUSample> ticks() override
    {
        QMutexLocker lock(&m_mutex);
        // Counted before the empty check, so a read that yields nothing is counted too.
        ++reads;
        if (queue.empty())
            return std::nullopt;
        auto next = queue.front();
        // The last sample is kept in the queue: with A and B queued, the reads give A, B, B and so
        // on. An empty queue can therefore only mean that nothing was ever queued.
        if (queue.size() > 1)
            queue.pop_front();
        return next;
    }

    // The totals are taken as given and not summed from the cores, so a test can let the two
    // disagree or leave the cores empty.
    static CPUSample sample(CPUTicks totals, std::vector<CPUTicks> cores = {})
    {
        CPUSample s;
        s.totals = totals;
        s.perCore = std::move(cores);
        return s;
    }

private:
    QMutex m_mutex;
};

class FixedMemorySource final : public VirtualMemorySource
{
public:
    // Tests may change this between two calls; each snapshot() returns a copy of the current
    // value.
    std::optional<VirtualMemorySnapshot> next;
    std::optional<VirtualMemorySnapshot> snapshot() override { return next; }
};

class FixedPressure final : public platform::MemoryPressureReader
{
public:
    std::optional<int> level;
    std::optional<int> pressureLevel() override { return level; }
};

class FixedGraphics final : public platform::GraphicsAcceleratorReader
{
public:
    std::vector<std::optional<platform::GraphicsAcceleratorFigures>> statistics;
    std::vector<std::optional<platform::GraphicsAcceleratorFigures>> performanceStatistics() override
    {
        return statistics;
    }
};

class FixedCompressor final : public platform::MemoryCompressorReader
{
public:
    std::optional<platform::MemoryCompressorFigures> figures;
    std::optional<platform::MemoryCompressorFigures> compressor() override { return figures; }
};

class FixedVolumes final : public platform::VolumeCapacityReader
{
public:
    std::optional<platform::VolumeCapacity> answer;
    // Holds the path of the latest query only; an earlier one is overwritten.
    QString askedPath;
    std::optional<platform::VolumeCapacity> capacity(const QString& path) override
    {
        askedPath = path;
        return answer;
    }
};

class FixedNetworkConfiguration final : public platform::NetworkConfigurationReader
{
public:
    std::optional<QString> gateway;
    QStringList servers;
    std::optional<QString> defaultGateway() override { return gateway; }
    QStringList dnsServers() override { return servers; }
};

class FixedSockets final : public platform::ListeningSocketReader
{
public:
    std::optional<std::vector<platform::ListeningSocket>> sockets;
    // Defaults to a definite no, unlike the empty optionals around it; a test that wants an
    // unknown answer must reset it.
    std::optional<bool> listening = false;
    int queries = 0;
    std::optional<std::vector<platform::ListeningSocket>> listeningSockets() override { return sockets; }
    std::optional<bool> isListening(qint32) override
    {
        QMutexLocker lock(&m_mutex);
        // Queries are counted under the lock, whatever port is asked for; listing the sockets does
        // not count.
        ++queries;
        return listening;
    }

private:
    QMutex m_mutex;
};

class FixedLatency final : public LatencyProbe
{
public:
    std::optional<double> answer;
    // The host is ignored, so a test cannot tell from this fake which one was probed.
    std::optional<double> latency(const QString&) override { return answer; }
};

class FixedSensors final : public platform::TemperatureSensorReader
{
public:
    std::vector<platform::TemperatureSensor> list;
    std::vector<platform::TemperatureSensor> sensors() override { return list; }
};

/// Process samples handed out in order; counts the runs.
class QueuedProcessSource final : public ProcessSampleSource
{
public:
    // Filled by the test in order of delivery. There is no lock here, unlike in the tick source,
    // so filling and sampling must not overlap.
    std::deque<std::vector<ProcessInfoEntry>> queue;
    int runs = 0;
    std::vector<ProcessInfoEntry> sample() override
    {
        ++runs;
        if (queue.empty())
            return {};
        auto next = queue.front();
        // The final sample stays and repeats, so a test needs to queue no more samples than it has
        // distinct states.
        if (queue.size() > 1)
            queue.pop_front();
        return next;
    }
};

} // namespace zelvix::test
