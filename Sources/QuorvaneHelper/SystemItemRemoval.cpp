#include "SystemItemRemoval.h"

#include "FileRemover.h"
#include "GuardPhrase.h"
#include "PathStandardizer.h"
#include "PrivilegedRemovalPlaces.h"

namespace zelvix {

OperationOutcome removeSystemItem(const HelperHost& host, const QString& path)
{
    if (!reachesFileSystemUnchanged(path) || !PrivilegedRemovalPlaces::folderHolding(path))
        return OperationOutcome::failed(GuardPhraseKind::helperArgumentRefused, {path});
    // The root is the one folder trusted as it is: every component below it must be no link.
    const platform::RemovalResult removal = platform::FileRemover::remove(host.map(path), host.root());
    if (!removal.removed)
        return OperationOutcome::failed(GuardPhraseKind::helperOperationFailed, {path});
    return OperationOutcome::succeeded();
}

} // namespace zelvix
