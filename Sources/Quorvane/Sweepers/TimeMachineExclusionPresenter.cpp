#include "TimeMachineExclusionPresenter.h"

#include "ByteSizes.h"

namespace zelvix::TimeMachineExclusionPresenter {

QString toggleMessage(bool wasExcluded, bool succeeded)
{
    if (!succeeded)
        return QStringLiteral("Błąd modyfikacji wykluczenia Time Machine.");
    return wasExcluded ? QStringLiteral("Przywrócono folder do kopii Time Machine.")
                       : QStringLiteral("Pomyślnie wykluczono z kopii zapasowej.");
}

QString toggleLabel(bool isExcluded)
{
    return isExcluded ? QStringLiteral("Wykluczony") : QStringLiteral("Wyklucz");
}

QVariantMap row(const TimeMachineCandidate& candidate)
{
    return {
        {QStringLiteral("id"), candidate.id},
        {QStringLiteral("name"), candidate.name},
        {QStringLiteral("category"), candidate.category},
        {QStringLiteral("sizeText"),
         ByteSizes::text(candidate.estimatedSize, platform::ByteCountStyle::file)},
        {QStringLiteral("isExcluded"), candidate.isExcluded},
        {QStringLiteral("toggleLabel"), toggleLabel(candidate.isExcluded)},
    };
}

} // namespace zelvix::TimeMachineExclusionPresenter
