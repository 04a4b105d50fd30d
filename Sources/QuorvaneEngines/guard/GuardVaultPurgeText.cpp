/*
 * Words the notice of a vault purge from the age limit and the removed items' names.
 */
#include "guard/GuardVaultPurgeText.h"

#include "PolishPlural.h"
#include "texts/Text.h"

namespace zelvix::GuardVaultPurgeText {

QString message(std::int64_t maxAgeDays, const QStringList& removedNames)
{
    using platform::PolishPlural::counted;
    // Polish nouns take one form after 1, another after 2 to 4 and a third after 5, hence three
    // texts per count.
    return t("guardVaultPurged"_key,
             counted(maxAgeDays, t("guardNounDayOne"_key), t("guardNounDayFew"_key),
                     t("guardNounDayMany"_key)),
             counted(removedNames.size(), t("guardNounItemOne"_key),
                     t("guardNounItemFew"_key), t("guardNounItemMany"_key)),
             removedNames.join(QStringLiteral(", ")));
}

} // namespace zelvix::GuardVaultPurgeText
