#pragma once

#include "UserFacingError.h"

namespace zelvix::platform {

/// A registration or unregistration with the login service failed; the text says why
/// (the system's own error text where there is one).
class LoginServiceError : public UserFacingError
{
public:
    using UserFacingError::UserFacingError;
};

} // namespace zelvix::platform
