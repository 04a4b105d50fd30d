#include "FakePowerProfileService.h"

namespace zelvix::platform {

FakePowerProfileService::FakePowerProfileService(std::optional<QString> profile)
    : m_profile(std::move(profile))
{
}

std::optional<QString> FakePowerProfileService::activeProfile()
{
    std::lock_guard lock(m_mutex);
    return m_profile;
}

PowerProfileService::Outcome FakePowerProfileService::setActiveProfile(const QString& profile)
{
    std::lock_guard lock(m_mutex);
    m_requests << profile;
    if (!m_profile)
        return Outcome::unavailable;
    if (m_refusing)
        return Outcome::refused;
    m_profile = profile;
    return Outcome::switched;
}

void FakePowerProfileService::setRefusing(bool refusing)
{
    std::lock_guard lock(m_mutex);
    m_refusing = refusing;
}

QStringList FakePowerProfileService::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

} // namespace zelvix::platform
