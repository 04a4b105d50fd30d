/*
 * Words the running line and the outcome of a deep clean, in fixed Polish text. The outcome names
 * the parts that succeeded; with none to name, the icons flag alone chooses between success and
 * failure.
 */
#include "SystemCachesCleanerPresenter.h"

#include "ByteSizes.h"

#include <QStringList>

namespace zelvix::SystemCachesCleanerPresenter {

QString runningMessage()
{
    return QStringLiteral("Czyszczenie pamięci podręcznych i restart podsystemów...");
}

QString resultLine(const SystemCachesDeepCleaner::DeepCleanResult& result)
{
    QStringList done;
    if (result.fonts)
        done.append(QStringLiteral("czcionki"));
    if (result.quickLook)
        done.append(QStringLiteral("QuickLook"));
    if (result.dns)
        done.append(QStringLiteral("DNS"));
    if (result.removedCrashReports > 0)
        done.append(QStringLiteral("usunięto ") + QString::number(result.removedCrashReports) +
                    QStringLiteral(" raportów awarii (") +
                    ByteSizes::text(result.freedCrashBytes, platform::ByteCountStyle::file) +
                    QStringLiteral(")"));
    // With fonts and DNS refreshed and no report removed this gives "Pomyślnie odświeżono:
    // czcionki, DNS."
    if (!done.isEmpty())
        return QStringLiteral("Pomyślnie odświeżono: ") + done.join(QStringLiteral(", ")) +
               QStringLiteral(".");
    // Nothing is reported as reset that was not.
    if (!result.icons)
        return QStringLiteral("Nie udało się odświeżyć buforów systemowych.");
    // Reached when the icons alone were reset, as they have no word of their own in the list.
    return QStringLiteral("Bufory systemowe zostały pomyślnie zresetowane.");
}

} // namespace zelvix::SystemCachesCleanerPresenter
