#pragma once

#include "HostPaths.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zelvix::ScanRoots {

/// The home folders the file finders scan when no folder is given, in order: the
/// downloads, documents, desktop, pictures, videos and music folders of the user's desktop.
QStringList homeFolders(const platform::HostPaths& paths);

/// Each of `folders` by its canonical path, in the same places, so every place is walked
/// once: absent for a folder that does not exist, one that is `home` itself (a switched-off
/// desktop folder points there) and one that lies within an earlier folder (a link into
/// another). An empty `home` excludes nothing.
std::vector<std::optional<QString>> distinct(const QStringList& folders, const QString& home);

/// The present entries of `distinct`, in order.
QStringList present(const std::vector<std::optional<QString>>& roots);

/// A chosen folder's name as its button shows it: the last component, trailing "/" ignored.
QString folderName(const QString& path);

} // namespace zelvix::ScanRoots
