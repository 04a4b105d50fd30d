/*
 * Turns a candidate folder into the texts of its row and words the outcome of a toggle. Texts are
 * looked up at each call, so a row built earlier keeps the wording of the language it was built
 * in.
 */
#include "TimeMachineExclusionPresenter.h"

#include "texts/ByteSizes.h"
#include "texts/Text.h"


namespace zelvix::TimeMachineExclusionPresenter {

// A failure reads the same in both directions. On success the earlier state picks the text: a
// folder that was excluded is now back in the backup, so `wasExcluded` true gives the "included"
// text.
QString toggleMessage(bool wasExcluded, bool succeeded)
{
    if (!succeeded)
        return t("timeMachineToggleFailed"_key);
    return t(wasExcluded ? "timeMachineIncluded"_key : "timeMachineExcludedDone"_key);
}

QString toggleLabel(bool isExcluded)
{
    return t(isExcluded ? "timeMachineExcluded"_key : "timeMachineExclude"_key);
}

QString categoryLabel(TimeMachineCategory category)
{
    // There is no default label, so a compiler that checks switches can point out a category added
    // without a text.
    switch (category) {
    case TimeMachineCategory::xcodeBuilds:
        return t("timeMachineCategoryXcodeBuilds"_key);
    case TimeMachineCategory::aiModels:
        return t("timeMachineCategoryAIModels"_key);
    case TimeMachineCategory::llmModels:
        return t("timeMachineCategoryLLMModels"_key);
    case TimeMachineCategory::homebrewPackages:
        return t("timeMachineCategoryHomebrewPackages"_key);
    case TimeMachineCategory::javaEnvironment:
        return t("timeMachineCategoryJavaEnvironment"_key);
    case TimeMachineCategory::iosDependencies:
        return t("timeMachineCategoryIOSDependencies"_key);
    case TimeMachineCategory::nodePackages:
        return t("timeMachineCategoryNodePackages"_key);
    case TimeMachineCategory::nodeDependencies:
        return t("timeMachineCategoryNodeDependencies"_key);
    case TimeMachineCategory::rustPackages:
        return t("timeMachineCategoryRustPackages"_key);
    case TimeMachineCategory::appleSimulators:
        return t("timeMachineCategoryAppleSimulators"_key);
    }
    // A value outside the cases above gets an empty label.
    return QString();
}

QString shownName(const QString& name)
{
    // The one folder name of the candidate table that is a description, not a product's name.
    if (name == QLatin1String("Symulatory iOS Cache"))
        return t("timeMachineNameSimulatorCaches"_key);
    return name;
}

TimeMachineRow row(const TimeMachineCandidate& candidate)
{
    // The values have to follow the field order of `TimeMachineRow`; the first four are all
    // strings, so swapping two of them would still compile.
    return {candidate.id,
            shownName(candidate.name),
            categoryLabel(candidate.category),
            ByteSizes::text(candidate.estimatedSize, platform::ByteCountStyle::file),
            candidate.isExcluded,
            toggleLabel(candidate.isExcluded)};
}

} // namespace zelvix::TimeMachineExclusionPresenter
