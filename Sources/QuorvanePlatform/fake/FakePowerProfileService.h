#pragma once

#include "PowerProfileService.h"

#include <QStringList>

#include <mutex>

namespace zelvix::platform {

/// A power-profile service in memory: absent, refusing, or switching as asked; it
/// records every profile it was asked to set.
class FakePowerProfileService final : public PowerProfileService
{
public:
    /// Absent profile: the service is unavailable.
    explicit FakePowerProfileService(std::optional<QString> profile = std::nullopt);

    std::optional<QString> activeProfile() override;
    Outcome setActiveProfile(const QString& profile) override;

    void setRefusing(bool refusing);
    QStringList requests() const;

private:
    mutable std::mutex m_mutex;
    std::optional<QString> m_profile;
    bool m_refusing = false;
    QStringList m_requests;
};

} // namespace zelvix::platform
