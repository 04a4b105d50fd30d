#pragma once

namespace zelvix {

/// The key the top-processes list is sorted by, in this order.
enum class ProcessSortMode { memory, cpu };

} // namespace zelvix
