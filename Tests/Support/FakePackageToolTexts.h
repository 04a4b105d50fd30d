#pragma once

#include "PackageToolTexts.h"

#include <QMutex>
#include <QString>
#include <QStringList>

#include <deque>
#include <utility>

namespace zelvix::test {

/// Package texts given by the test: each package asked for takes the oldest queued pair (its
/// signature text when the signature is asked, and its payload listing, after which the pair
/// is used up). With none queued both texts are empty, as for a package nothing could be read
/// of. The texts are trimmed as every source trims them. Records the paths asked for.
class FakePackageToolTexts final : public platform::PackageToolTexts
{
public:
    void enqueue(QString signature, QString payload = {})
    {
        QMutexLocker lock(&m_mutex);
        m_queue.emplace_back(std::move(signature), std::move(payload));
    }

    QString signatureText(const QString& packagePath) const override
    {
        QMutexLocker lock(&m_mutex);
        m_asked.append(QStringLiteral("signature ") + packagePath);
        return m_queue.empty() ? QString() : m_queue.front().first.trimmed();
    }

    QString payloadText(const QString& packagePath) const override
    {
        QMutexLocker lock(&m_mutex);
        m_asked.append(QStringLiteral("payload ") + packagePath);
        if (m_queue.empty())
            return {};
        const QString payload = m_queue.front().second.trimmed();
        m_queue.pop_front();
        return payload;
    }

    /// "signature <path>" and "payload <path>", in the order asked.
    QStringList asked() const
    {
        QMutexLocker lock(&m_mutex);
        return m_asked;
    }
    int pendingCount() const
    {
        QMutexLocker lock(&m_mutex);
        return int(m_queue.size());
    }

private:
    mutable QMutex m_mutex;
    mutable std::deque<std::pair<QString, QString>> m_queue;
    mutable QStringList m_asked;
};

} // namespace zelvix::test
