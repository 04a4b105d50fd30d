#include "sweepers/DevProjectArtifact.h"

#include "cleanup/DesktopClutterCleaner.h"

namespace zelvix {

int DevProjectArtifact::daysInactive(const QDateTime& now) const
{
    // The same whole local calendar days the desktop clutter counts a file's age in.
    if (!lastModified.isValid() || !now.isValid())
        return 0;
    return DesktopClutterCleaner::ageInDays(lastModified, now);
}

} // namespace zelvix
