#pragma once

#include <QString>

#include <exception>

namespace zelvix::platform {

/// The text a caught error shows the user: a `UserFacingError`'s description, another
/// exception's message, looked through the wrapper a future puts around what its worker
/// threw; `fallback` for anything else. Any thread.
QString describeError(std::exception_ptr error, const QString& fallback = {});

} // namespace zelvix::platform
