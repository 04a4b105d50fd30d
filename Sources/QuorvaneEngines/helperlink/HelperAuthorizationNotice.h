#pragma once

#include "alerts/NotificationCenter.h"
#include "alerts/NotificationRequest.h"

#include <functional>

namespace zelvix {

/// Tells the user, while a call to the helper waits for the system's authorisation, that
/// the application is waiting for it (the system's own dialog asks for the password).
namespace HelperAuthorizationNotice {
/// The notification shown while waiting, in the current interface language.
NotificationRequest request();
/// A notice for `HelperClientConfiguration::authorizationWaitNotice` that shows `request()`
/// in `center` while a call waits and takes it away when the wait ends. Called from the
/// client's threads; the centre is used on the main thread only.
std::function<void(bool waiting)> through(NotificationCenter& center);
} // namespace HelperAuthorizationNotice

} // namespace zelvix
