#pragma once

class QQmlEngine;

namespace zelvix {

/// Registers the objects every screen binds to (the "Zelvix" QML module).
/// Called by the application and by the offscreen screen tests alike.
void registerQmlTypes();

} // namespace zelvix
