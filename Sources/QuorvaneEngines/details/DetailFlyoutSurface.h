#pragma once

#include "details/DetailPanelKind.h"

#include <QRect>

class QObject;

namespace zelvix {

/// One flyout panel's window as `DetailFlyoutPanel` drives it: a borderless window shown in
/// front of others without taking focus, whose frame, opacity and content scale the controller
/// sets step by step, holding one detail page (a fresh root view each time one is asked for).
/// Main thread only.
class DetailFlyoutSurface
{
public:
    virtual ~DetailFlyoutSurface() = default;

    /// Puts a fresh root view of `kind` over `viewModel` in. When a root view is already
    /// there it stays on top of the new one, fully opaque, until `endCrossfade`; answers
    /// whether there was one.
    virtual bool showContent(DetailPanelKind kind, QObject* viewModel) = 0;
    /// The opacity (0 to 1) of the old root view kept on top during a crossfade.
    virtual void setOutgoingOpacity(double opacity) = 0;
    /// Removes the old root view of a crossfade, if any.
    virtual void endCrossfade() = 0;

    /// Moves the window to `frame`, in screen coordinates (y down).
    virtual void setFrame(const QRect& frame) = 0;
    /// The whole panel's opacity, 0 to 1.
    virtual void setOpacity(double opacity) = 0;
    /// The scale of the content about its centre (the entrance grows it from 0.96).
    virtual void setContentScale(double scale) = 0;
    /// Shows the window in front of others without activating it.
    virtual void orderFront() = 0;
    /// Hides the window.
    virtual void orderOut() = 0;
};

} // namespace zelvix
