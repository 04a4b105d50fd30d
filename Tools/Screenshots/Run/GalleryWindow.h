#pragma once

class QQuickView;

namespace zelvix::GalleryWindow {

/// Shows the design-system gallery (every shared widget in every state) in a window of its own,
/// for `--gallery` of the screenshot harness; the shipped program has no such switch.
QQuickView* show();

} // namespace zelvix::GalleryWindow
