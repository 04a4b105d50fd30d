#include "sweepers/SystemCachesCleanerPresenter.h"

#include "texts/ByteSizes.h"
#include "texts/Text.h"

#include <QStringList>

namespace zelvix::SystemCachesCleanerPresenter {

QString runningMessage()
{
    return t(LocalizedKey::systemCachesRunning);
}

QString resultLine(const SystemCachesDeepCleaner::DeepCleanResult& result)
{
    QStringList done;
    if (result.fonts)
        done.append(t(LocalizedKey::systemCachesFonts));
    if (result.quickLook)
        done.append(QStringLiteral("QuickLook"));
    if (result.dns)
        done.append(QStringLiteral("DNS"));
    if (result.removedCrashReports > 0)
        done.append(t(LocalizedKey::systemCachesCrashReports, result.removedCrashReports,
                      ByteSizes::text(result.freedCrashBytes, platform::ByteCountStyle::file)));
    if (!done.isEmpty())
        return t(LocalizedKey::systemCachesRefreshed, done.join(QStringLiteral(", ")));
    // Nothing is reported as reset that was not.
    if (!result.icons)
        return t(LocalizedKey::systemCachesFailed);
    return t(LocalizedKey::systemCachesReset);
}

} // namespace zelvix::SystemCachesCleanerPresenter
