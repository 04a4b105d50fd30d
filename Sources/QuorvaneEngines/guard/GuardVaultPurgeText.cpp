#include "guard/GuardVaultPurgeText.h"

#include "PolishPlural.h"
#include "texts/Text.h"

namespace zelvix::GuardVaultPurgeText {

QString message(std::int64_t maxAgeDays, const QStringList& removedNames)
{
    using platform::PolishPlural::counted;
    return t(LocalizedKey::guardVaultPurged,
             counted(maxAgeDays, t(LocalizedKey::guardNounDayOne), t(LocalizedKey::guardNounDayFew),
                     t(LocalizedKey::guardNounDayMany)),
             counted(removedNames.size(), t(LocalizedKey::guardNounItemOne),
                     t(LocalizedKey::guardNounItemFew), t(LocalizedKey::guardNounItemMany)),
             removedNames.join(QStringLiteral(", ")));
}

} // namespace zelvix::GuardVaultPurgeText
