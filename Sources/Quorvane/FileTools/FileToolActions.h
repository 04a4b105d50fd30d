#pragma once

#include "NativePath.h"

#include <QString>

#include <optional>

namespace zelvix::FileToolActions {

/// Asks for one folder with the folder dialog; nothing when cancelled.
std::optional<QString> pickFolder(const QString& prompt);
/// Opens a file with the desktop's default application for it.
/// Opens a file with the desktop's default application for it; the application is handed a
/// URL of the file's own bytes.
void openWithDefaultApplication(const platform::NativePath& path);

} // namespace zelvix::FileToolActions
