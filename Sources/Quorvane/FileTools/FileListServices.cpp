/*
 * Supplies the real service wherever none was set. Functions and the home folder are filled in
 * once by `complete()`, while the two pointers stay null and are resolved at each call, so those
 * accessors work even before it.
 */
#include "FileListServices.h"

#include "FileRevealer.h"
#include "FileToolActions.h"
#include "HostPaths.h"
#include "TrashService.h"

namespace zelvix {

void FileListServices::complete()
{
    if (!pickFolder)
        pickFolder = FileToolActions::pickFolder;
    if (!open)
        open = FileToolActions::openWithDefaultApplication;
    if (home.isEmpty())
        home = platform::HostPaths().homeDirectory();
}

platform::TrashService& FileListServices::trashService() const
{
    return trash ? *trash : platform::TrashService::system();
}

platform::FileRevealer& FileListServices::fileRevealer() const
{
    return revealer ? *revealer : platform::FileRevealer::system();
}

} // namespace zelvix
