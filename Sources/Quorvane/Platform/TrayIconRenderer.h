#pragma once

#include "StatusItemPresenter.h"

#include <QImage>

namespace zelvix::TrayIconRenderer {

/// Draws the tray content into one image: the status text in a medium monospaced
/// face, then the symbol. Trays cannot show text beside an icon, so the text is drawn in.
QImage render(const StatusItemContent& content, int height, qreal devicePixelRatio, bool darkPanel);

} // namespace zelvix::TrayIconRenderer
