/*
 * Builds the one-line Polish notice for a vault purge: the age limit in days, how many records
 * went and their names, joined by commas.
 */
#include "GuardVaultPurgeText.h"

#include "PolishPlural.h"

namespace zelvix::GuardVaultPurgeText {

QString message(std::int64_t maxAgeDays, const QStringList& removedNames)
{
    using platform::PolishPlural::counted;
    // The day noun has one spelling for its second and third forms; the element noun needs three.
    return QStringLiteral("Limit wieku kwarantanny (") +
           counted(maxAgeDays, QString::fromUtf8("dzień"), QStringLiteral("dni"), QStringLiteral("dni")) +
           QString::fromUtf8("): trwale usunięto ") +
           counted(removedNames.size(), QStringLiteral("element"), QStringLiteral("elementy"),
                   QString::fromUtf8("elementów")) +
           QString::fromUtf8(" — ") + removedNames.join(QStringLiteral(", "));
}

} // namespace zelvix::GuardVaultPurgeText
