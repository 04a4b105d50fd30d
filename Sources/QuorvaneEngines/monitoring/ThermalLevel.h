#pragma once

namespace zelvix {

/// The machine's thermal state, in this order; `unknown` for any state the system reports
/// beyond the first four.
enum class ThermalLevel { nominal, fair, serious, critical, unknown };

} // namespace zelvix
