#pragma once

#include <QImage>

class QQuickView;

namespace zelvix {

/// The window and the open detail flyout side by side on a plain desktop, as a person sees them;
/// the window alone when no flyout is open.
QImage windowWithFlyout(QQuickView* window);

} // namespace zelvix
