#pragma once

#include <QString>

namespace zelvix::LiveHome {

/// Makes a small home under `root` the live captures scan for real (downloads with a large file
/// and duplicate copies, caches, a trashed file, an autostart entry, a launcher entry, photos),
/// and points HOME and the XDG folders of this process at it. Called before the application
/// starts, so everything it reads of "the user's home" is this one. False when it could not.
bool makeAndUse(const QString& root);

} // namespace zelvix::LiveHome
