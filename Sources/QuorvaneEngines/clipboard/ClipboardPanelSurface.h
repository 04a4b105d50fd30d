#pragma once

#include <QRect>

#include <functional>

namespace zelvix {

/// The window of the clipboard strip as the panel drives it: shown without taking
/// focus, slid into place, slid away and ordered out. The content inside reports
/// the pointer and asks to be closed through the callbacks it was made with.
class ClipboardPanelSurface
{
public:
    struct Callbacks
    {
        /// The content asks to close (close button, Escape, a pick while unpinned).
        std::function<void()> onDismiss;
        /// The pointer entered (true) or left the content; a pinned strip reports true.
        std::function<void(bool)> onHoverChanged;
    };

    virtual ~ClipboardPanelSurface() = default;

    /// Shows the window at `start` in front of others without activating it, then
    /// slides it to `resting` (0.3 s, cubic Bézier (0.22, 1) (0.36, 1)).
    virtual void present(const QRect& start, const QRect& resting) = 0;
    /// The window's current frame in screen coordinates.
    virtual QRect frame() const = 0;
    /// Slides the window to `target` (0.26 s, cubic Bézier (0.4, 0) (0.6, 1)) and calls
    /// `done` when it arrives.
    virtual void slideOut(const QRect& target, std::function<void()> done) = 0;
    /// Hides the window.
    virtual void orderOut() = 0;
};

} // namespace zelvix
