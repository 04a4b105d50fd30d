#pragma once

namespace zelvix {

/// Registers the updater's QML types under "Zelvix.Updater". Idempotent; main thread.
void registerUpdaterTypes();

} // namespace zelvix
