#pragma once

#include <QString>

class QIcon;

namespace zelvix {

/// An icon drawn as a square of `pixels` and handed over as a "data:image/png;base64,…" URL,
/// so any QML engine can show it without an image provider of its own. Empty for a null icon.
/// Main thread.
QString iconDataUrl(const QIcon& icon, int pixels);

} // namespace zelvix
