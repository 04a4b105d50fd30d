#pragma once

#include "design/Tint.h"

#include <QColor>

namespace zelvix::Tints {

/// The drawn colour: the palette accent, the platform colours of `SystemColors`, or white.
/// Main thread.
QColor color(Tint tint);

} // namespace zelvix::Tints
