#pragma once

#include "MainAppLoginService.h"

#include <QString>
#include <QStringList>

namespace zelvix::platform {

/// A login service with a settable status that records the calls made to it and can be
/// told to fail them, for tests.
class FakeMainAppLoginService final : public MainAppLoginService
{
public:
    Status status() override;
    void registerApplication() override;
    void unregisterApplication() override;

    void setStatus(Status status) { m_status = status; }
    /// While set, registering and unregistering throw `LoginServiceError` with this text.
    void setFailure(QString text) { m_failure = std::move(text); }
    /// "register" and "unregister", in call order.
    const QStringList& calls() const { return m_calls; }

private:
    Status m_status = Status::notRegistered;
    QString m_failure;
    QStringList m_calls;
};

} // namespace zelvix::platform
