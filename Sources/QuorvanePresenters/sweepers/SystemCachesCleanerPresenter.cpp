/*
 * Turns the outcome of a system cache refresh into one line of text, where the named successes
 * come first and the icon step decides only when there are none.
 */
#include "sweepers/SystemCachesCleanerPresenter.h"

#include "texts/ByteSizes.h"
#include "texts/Text.h"

#include <QStringList>

namespace zelvix::SystemCachesCleanerPresenter {

QString runningMessage()
{
    return t("systemCachesRunning"_key);
}

QString resultLine(const SystemCachesDeepCleaner::DeepCleanResult& result)
{
    QStringList done;
    if (result.fonts)
        done.append(t("systemCachesFonts"_key));
    if (result.quickLook)
        done.append(QStringLiteral("QuickLook"));
    if (result.dns)
        done.append(QStringLiteral("DNS"));
    // Gated on the count, not the bytes: removed reports that freed 0 bytes are still named, with
    // that size beside them.
    if (result.removedCrashReports > 0)
        done.append(t("systemCachesCrashReports"_key, result.removedCrashReports,
                      ByteSizes::text(result.freedCrashBytes, platform::ByteCountStyle::file)));
    if (!done.isEmpty())
        return t("systemCachesRefreshed"_key, done.join(QStringLiteral(", ")));
    // Nothing is reported as reset that was not.
    if (!result.icons)
        return t("systemCachesFailed"_key);
    return t("systemCachesReset"_key);
}

} // namespace zelvix::SystemCachesCleanerPresenter
