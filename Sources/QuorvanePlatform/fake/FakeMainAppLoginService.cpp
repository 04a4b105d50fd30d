#include "FakeMainAppLoginService.h"

#include "LoginServiceError.h"

namespace zelvix::platform {

MainAppLoginService::Status FakeMainAppLoginService::status()
{
    return m_status;
}

void FakeMainAppLoginService::registerApplication()
{
    m_calls.append(QStringLiteral("register"));
    if (!m_failure.isEmpty())
        throw LoginServiceError(m_failure);
    m_status = Status::enabled;
}

void FakeMainAppLoginService::unregisterApplication()
{
    m_calls.append(QStringLiteral("unregister"));
    if (!m_failure.isEmpty())
        throw LoginServiceError(m_failure);
    m_status = Status::notRegistered;
}

} // namespace zelvix::platform
