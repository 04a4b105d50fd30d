#pragma once

class QQuickView;

namespace zelvix {

class ScreenshotRun;

/// Adds the disk benchmark and the system report to a screenshot run, in every language of the
/// run: the benchmark tab at first sight (`disk-benchmark-idle`) and after a real 64 MB run on
/// this machine (`disk-benchmark`), then the menu-bar window with the report card over it,
/// holding this machine's report (`system-report`; the run's loopback override keeps its pings
/// on this machine). Main thread.
class BenchmarkReportScreenshots
{
public:
    static void add(ScreenshotRun& run, QQuickView* window);
};

} // namespace zelvix
