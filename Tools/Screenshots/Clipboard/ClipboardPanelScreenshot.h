#pragma once

#include <QString>

#include <functional>

namespace zelvix::ClipboardPanelScreenshot {

/// Opens a clipboard strip over a few sample copies kept in memory (the user's history is
/// neither read nor changed), saves a PNG of it at `path` once it has slid into place,
/// closes it and calls `done`. For scripts/screenshot.
void save(const QString& path, std::function<void()> done);

} // namespace zelvix::ClipboardPanelScreenshot
