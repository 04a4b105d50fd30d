#pragma once

namespace zelvix {

/// Registers what the clipboard screens bind to in the "Zelvix" QML module: the
/// `ClipboardHistoryPanel` singleton, which the settings screen opens.
void registerClipboardTypes();

} // namespace zelvix
