#pragma once

#include <QString>

namespace zelvix {

/// An installed application's icon as a data URL (see `iconDataUrl`): `iconName` is a name
/// of the desktop's icon theme or an absolute icon file, as a desktop entry gives it. Empty
/// when the theme has no such icon or the file cannot be drawn. Main thread.
QString applicationIconDataUrl(const QString& iconName, int pixels);

} // namespace zelvix
