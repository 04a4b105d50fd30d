/*
 * Both overloads end in the two-argument one, which reads the status once and makes at most one
 * service call; an exception from the service passes straight to the caller.
 */
#include "apps/LoginItem.h"

#include "MainAppLoginService.h"

namespace zelvix {

void LoginItem::setEnabled(bool enabled)
{
    setEnabled(enabled, platform::MainAppLoginService::mainApp());
}

void LoginItem::setEnabled(bool enabled, platform::MainAppLoginService& service)
{
    using Status = platform::MainAppLoginService::Status;
    const Status status = service.status();
    if (enabled) {
        if (status != Status::enabled)
            service.registerApplication();
    } else if (status == Status::enabled) {
        service.unregisterApplication();
    }
}

} // namespace zelvix
