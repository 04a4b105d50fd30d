#pragma once

#include "LayoutFault.h"

#include <QList>
#include <QStringList>

class QQuickItem;

namespace zelvix::layout {

/// Looks at every visible text below `root` as the window shows it now and lists where a text is
/// cut, runs past its container, lies over another text or has a divider drawn through it.
///
/// A text whose content comes from the host (a process name, a path, a figure) may be elided by
/// design: its QML declares `readonly property bool elidable: true` and the cut is not a fault.
/// Dividers are the design system's `Divider` type and everything built on it. Texts scrolled out
/// of a list are not looked at; a text cut by a list's edge while it scrolls is not a fault, unless
/// it lies in an item meant to be seen whole (`readonly property bool showsWhole: true`). A card
/// (the design system's `GlassCard`, or an item declaring `readonly property bool encloses: true`)
/// bounds its texts as a clip would: a text drawn past its edges runs off it.
/// `intendedOverlaps` names items (objectName or QML type) whose overlaps are deliberate.
QList<LayoutFault> inspectLayout(QQuickItem* root, const QStringList& intendedOverlaps = {});

} // namespace zelvix::layout
