#pragma once

#include <QString>

namespace zelvix::platform {

/// What the file manager would show as one item though it is a folder (a package): a folder
/// whose lower-cased extension is app, appex, bundle, docktileplugin, driver, kext,
/// mdimporter, mpkg, pkg, plugin, prefpane, qlgenerator, rtfd, saver, systemextension,
/// webplugin or xpc. A framework is an ordinary folder. Walks that do not enter packages
/// ask this of every folder they meet.
namespace PackageFolders {

/// The extension of a file name as the file manager sees it: the text after the last "."
/// when that dot is neither the first nor the last character, else empty. Case kept.
QString pathExtension(const QString& name);

/// Whether a folder called `name` is a package (judged by name only).
bool isPackageName(const QString& name);

} // namespace PackageFolders

} // namespace zelvix::platform
