#include "TimeMachineExclusionPresenter.h"

#include "texts/ByteSizes.h"
#include "texts/Text.h"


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

QString categoryLabel(TimeMachineCategory category)
{
    switch (category) {
    case TimeMachineCategory::xcodeBuilds:
        return t(LocalizedKey::timeMachineCategoryXcodeBuilds);
    case TimeMachineCategory::aiModels:
        return t(LocalizedKey::timeMachineCategoryAIModels);
    case TimeMachineCategory::llmModels:
        return t(LocalizedKey::timeMachineCategoryLLMModels);
    case TimeMachineCategory::homebrewPackages:
        return t(LocalizedKey::timeMachineCategoryHomebrewPackages);
    case TimeMachineCategory::javaEnvironment:
        return t(LocalizedKey::timeMachineCategoryJavaEnvironment);
    case TimeMachineCategory::iosDependencies:
        return t(LocalizedKey::timeMachineCategoryIOSDependencies);
    case TimeMachineCategory::nodePackages:
        return t(LocalizedKey::timeMachineCategoryNodePackages);
    case TimeMachineCategory::nodeDependencies:
        return t(LocalizedKey::timeMachineCategoryNodeDependencies);
    case TimeMachineCategory::rustPackages:
        return t(LocalizedKey::timeMachineCategoryRustPackages);
    case TimeMachineCategory::appleSimulators:
        return t(LocalizedKey::timeMachineCategoryAppleSimulators);
    }
    return QString();
}

QString shownName(const QString& name)
{
    // The one folder name of the candidate table that is a description, not a product's name.
    if (name == QLatin1String("Symulatory iOS Cache"))
        return t(LocalizedKey::timeMachineNameSimulatorCaches);
    return name;
}

TimeMachineRow row(const TimeMachineCandidate& candidate)
{
    return {candidate.id,
            shownName(candidate.name),
            categoryLabel(candidate.category),
            ByteSizes::text(candidate.estimatedSize, platform::ByteCountStyle::file),
            candidate.isExcluded,
            toggleLabel(candidate.isExcluded)};
}

} // namespace zelvix::TimeMachineExclusionPresenter
