#pragma once

#include "SleepInhibitor.h"

#include <set>

namespace zelvix::platform {

/// Grants or refuses holds on demand and records which are held, for tests.
class FakeSleepInhibitor final : public SleepInhibitor
{
public:
    std::optional<quint32> acquire(const QString& who, const QString& why) override;
    void release(quint32 id) override;

    /// While set, every acquire is refused.
    void setRefusing(bool refusing) { m_refusing = refusing; }
    const std::set<quint32>& held() const { return m_held; }
    int acquireCount() const { return m_acquireCount; }
    const QString& lastWho() const { return m_lastWho; }
    const QString& lastWhy() const { return m_lastWhy; }

private:
    bool m_refusing = false;
    std::set<quint32> m_held;
    quint32 m_lastId = 0;
    int m_acquireCount = 0;
    QString m_lastWho;
    QString m_lastWhy;
};

} // namespace zelvix::platform
