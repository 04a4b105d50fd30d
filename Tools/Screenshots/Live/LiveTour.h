#pragma once

namespace zelvix {

class ScreenshotRun;
class ZelvixApp;

/// The live pass: the main screens as the application shows them on this machine, over the home
/// `LiveHome` made, after real scans of it (each scan runs once; the language then changes in
/// the running application). Every image is named "live-<screen>-<code>.png".
namespace LiveTour {

void add(ScreenshotRun& run, ZelvixApp& app);

} // namespace LiveTour

} // namespace zelvix
