#pragma once

#include <QString>

#include <optional>

namespace zelvix::FileToolActions {

/// Asks for one folder with the folder dialog; nothing when cancelled.
std::optional<QString> pickFolder(const QString& prompt);
/// Opens a file with the desktop's default application for it.
void openWithDefaultApplication(const QString& path);

} // namespace zelvix::FileToolActions
