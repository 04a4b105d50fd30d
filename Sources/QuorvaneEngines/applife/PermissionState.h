#pragma once

namespace zelvix {

/// The answer of a permission probe.
enum class PermissionState {
    unknown,
    granted,
    denied,
};

} // namespace zelvix
