#pragma once

#include "ScreenshotOptions.h"

namespace zelvix {

class ZelvixApp;

/// The whole screenshot run over a started application: every top-level screen in turn, each
/// saved as a PNG per language asked for in the options' folder, then the application quits.
/// With the gallery shown instead of the tray popup, only the gallery is saved.
namespace ScreenshotTour {

void start(ZelvixApp& app, const ScreenshotOptions& options);

} // namespace ScreenshotTour

} // namespace zelvix
