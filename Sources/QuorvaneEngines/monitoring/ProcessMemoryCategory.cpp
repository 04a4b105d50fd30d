/*
 * Maps each memory-pressure group to its identifier, text key, translated name and icon name. The
 * switches have no default: the last group breaks out to the return below, which also answers for
 * a value outside the enum. Reading an identifier back runs the forward mapping over the list of
 * groups, so both directions share one set of labels.
 */
#include "monitoring/ProcessMemoryCategory.h"

#include "texts/LocalizedKey.h"
#include "texts/Text.h"

namespace zelvix::ProcessMemoryCategories {

const QList<ProcessMemoryCategory>& allCases()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A group left out here could not be found by fromRawValue.
    static const QList<ProcessMemoryCategory> cases = {
        ProcessMemoryCategory::userApps, ProcessMemoryCategory::developerAndAI,
        ProcessMemoryCategory::systemCore, ProcessMemoryCategory::backgroundDaemons};
    return cases;
}

QString rawValue(ProcessMemoryCategory category)
{
    switch (category) {
    case ProcessMemoryCategory::userApps:
        return QStringLiteral("Aplikacje Użytkownika");
    case ProcessMemoryCategory::developerAndAI:
        return QStringLiteral("Narzędzia Dev & Agenty AI");
    case ProcessMemoryCategory::systemCore:
        return QStringLiteral("Rdzeń Systemu macOS");
    case ProcessMemoryCategory::backgroundDaemons:
        break;
    }
    return QStringLiteral("Usługi i Daemony w Tle");
}

std::optional<ProcessMemoryCategory> fromRawValue(const QString& raw)
{
    // The whole text must match, including case and Polish letters: "aplikacje użytkownika" gives
    // no group, and neither does a translated title.
    for (ProcessMemoryCategory c : allCases())
        if (rawValue(c) == raw)
            return c;
    return std::nullopt;
}

LocalizedKey titleKey(ProcessMemoryCategory category)
{
    switch (category) {
    case ProcessMemoryCategory::userApps:
        return "ramPressureCategoryUserApps"_key;
    case ProcessMemoryCategory::developerAndAI:
        return "ramPressureCategoryDeveloperAndAI"_key;
    case ProcessMemoryCategory::systemCore:
        return "ramPressureCategorySystemCore"_key;
    case ProcessMemoryCategory::backgroundDaemons:
        break;
    }
    return "ramPressureCategoryBackgroundDaemons"_key;
}

QString title(ProcessMemoryCategory category)
{
    return t(titleKey(category));
}

QString iconName(ProcessMemoryCategory category)
{
    switch (category) {
    case ProcessMemoryCategory::userApps:
        return QStringLiteral("app.badge.checkmark");
    case ProcessMemoryCategory::developerAndAI:
        return QStringLiteral("cpu.fill");
    case ProcessMemoryCategory::systemCore:
        return QStringLiteral("lock.shield.fill");
    case ProcessMemoryCategory::backgroundDaemons:
        break;
    }
    return QStringLiteral("gearshape.2.fill");
}

} // namespace zelvix::ProcessMemoryCategories
