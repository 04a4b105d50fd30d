#pragma once

#include <memory>

namespace zelvix {

/// A process-wide service (`T::shared()`, never released) handed out where the screens keep
/// their services by shared pointer, so that tests can give them services of their own.
template <typename T> std::shared_ptr<const T> lifelongService(const T& service)
{
    return std::shared_ptr<const T>(&service, [](const T*) {});
}

} // namespace zelvix
