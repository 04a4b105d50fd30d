#pragma once

#include "network/NetworkDoctorService.h"

#include <QMutex>
#include <QPromise>
#include <QStringList>

#include <atomic>
#include <memory>
#include <vector>

namespace zelvix::test {

/// A network doctor whose diagnoses the test finishes itself and whose repairs answer as
/// told, noting the interfaces it was asked to renew. Thread-safe.
class FakeNetworkDoctor final : public NetworkDoctorService
{
public:
    QFuture<NetworkDoctorReport> runDiagnostics() override
    {
        auto promise = std::make_shared<QPromise<NetworkDoctorReport>>();
        promise->start();
        QMutexLocker lock(&m_mutex);
        m_pending.push_back(promise);
        return promise->future();
    }
    bool flushDNS() override
    {
        ++flushes;
        return fixesWork;
    }
    bool renewDHCP(const QString& interfaceName) override
    {
        QMutexLocker lock(&m_mutex);
        m_renewed.append(interfaceName);
        return fixesWork;
    }
    bool flushARPCache() override
    {
        ++arpFlushes;
        return fixesWork;
    }

    /// Diagnoses started and not finished yet.
    int pendingCount()
    {
        QMutexLocker lock(&m_mutex);
        return int(m_pending.size());
    }
    /// Finishes the diagnosis started `index`-th among the pending ones with `report`.
    void finish(const NetworkDoctorReport& report, int index = 0)
    {
        std::shared_ptr<QPromise<NetworkDoctorReport>> promise;
        {
            QMutexLocker lock(&m_mutex);
            promise = m_pending.at(std::size_t(index));
            m_pending.erase(m_pending.begin() + index);
        }
        promise->addResult(report);
        promise->finish();
    }
    QStringList renewed()
    {
        QMutexLocker lock(&m_mutex);
        return m_renewed;
    }

    std::atomic<bool> fixesWork{true};
    std::atomic<int> flushes{0};
    std::atomic<int> arpFlushes{0};

private:
    QMutex m_mutex;
    std::vector<std::shared_ptr<QPromise<NetworkDoctorReport>>> m_pending;
    QStringList m_renewed;
};

} // namespace zelvix::test
