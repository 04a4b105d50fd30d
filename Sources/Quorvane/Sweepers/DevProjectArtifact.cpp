/*
 * Counts the whole days from an artefact's last change to a given moment, by local clock time.
 */
#include "DevProjectArtifact.h"

#include <algorithm>

namespace zelvix {

int DevProjectArtifact::daysInactive(const QDateTime& now) const
{
    if (!lastModified.isValid() || !now.isValid())
        return 0;
    const QDateTime from = lastModified.toLocalTime();
    const QDateTime to = now.toLocalTime();
    if (to <= from)
        return 0;
    qint64 days = from.date().daysTo(to.date());
    // From the 1st at 18:00 to the 3rd at 09:00 the dates differ by 2, but only 1 full day has
    // passed.
    if (to.time() < from.time())
        --days;
    return int(std::max<qint64>(days, 0));
}

} // namespace zelvix
