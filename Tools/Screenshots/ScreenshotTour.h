#pragma once

#include "ScreenshotOptions.h"

class QQuickView;

namespace zelvix {

class ZelvixApp;

/// The whole screenshot run over a started application: every top-level screen in turn, each
/// saved as a PNG per language asked for in the options' folder, then the application quits.
namespace ScreenshotTour {

void start(ZelvixApp& app, const ScreenshotOptions& options);
/// Saves the design-system gallery's window as gallery.png, then the application quits.
void saveGallery(QQuickView* gallery, const ScreenshotOptions& options);

} // namespace ScreenshotTour

} // namespace zelvix
