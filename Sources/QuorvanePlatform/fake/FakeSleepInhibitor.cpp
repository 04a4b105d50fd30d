#include "FakeSleepInhibitor.h"

namespace zelvix::platform {

std::optional<quint32> FakeSleepInhibitor::acquire(const QString& who, const QString& why)
{
    ++m_acquireCount;
    m_lastWho = who;
    m_lastWhy = why;
    if (m_refusing)
        return std::nullopt;
    m_held.insert(++m_lastId);
    return m_lastId;
}

void FakeSleepInhibitor::release(quint32 id)
{
    m_held.erase(id);
}

} // namespace zelvix::platform
