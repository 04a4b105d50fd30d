#include "TimeMachineExclusionPresenter.h"

#include "texts/ByteSizes.h"
#include "texts/Text.h"

#include <utility>

namespace zelvix::TimeMachineExclusionPresenter {

QString toggleMessage(bool wasExcluded, bool succeeded)
{
    if (!succeeded)
        return t(LocalizedKey::timeMachineToggleFailed);
    return t(wasExcluded ? LocalizedKey::timeMachineIncluded : LocalizedKey::timeMachineExcludedDone);
}

QString toggleLabel(bool isExcluded)
{
    return t(isExcluded ? LocalizedKey::timeMachineExcluded : LocalizedKey::timeMachineExclude);
}

QString shownLabel(const QString& label)
{
    // The candidate table's words, as the kit writes them.
    static const std::pair<const char*, LocalizedKey> labels[] = {
        {"Kompilacje Xcode", LocalizedKey::timeMachineCategoryXcodeBuilds},
        {"Modele AI", LocalizedKey::timeMachineCategoryAIModels},
        {"Modele LLM", LocalizedKey::timeMachineCategoryLLMModels},
        {"Pakiety Homebrew", LocalizedKey::timeMachineCategoryHomebrewPackages},
        {"Środowisko Java", LocalizedKey::timeMachineCategoryJavaEnvironment},
        {"Zależności iOS", LocalizedKey::timeMachineCategoryIOSDependencies},
        {"Pakiety Node", LocalizedKey::timeMachineCategoryNodePackages},
        {"Zależności Node", LocalizedKey::timeMachineCategoryNodeDependencies},
        {"Pakiety Rust", LocalizedKey::timeMachineCategoryRustPackages},
        {"Symulatory Apple", LocalizedKey::timeMachineCategoryAppleSimulators},
        {"Symulatory iOS Cache", LocalizedKey::timeMachineNameSimulatorCaches},
    };
    for (const auto& [polish, key] : labels)
        if (label == QString::fromUtf8(polish))
            return t(key);
    return label;
}

TimeMachineRow row(const TimeMachineCandidate& candidate)
{
    return {candidate.id,
            shownLabel(candidate.name),
            shownLabel(candidate.category),
            ByteSizes::text(candidate.estimatedSize, platform::ByteCountStyle::file),
            candidate.isExcluded,
            toggleLabel(candidate.isExcluded)};
}

} // namespace zelvix::TimeMachineExclusionPresenter
