/*
 * Maps each sub-tab to its stable identifier, text key and symbol, and maps an identifier back to
 * its sub-tab. The identifiers are fixed literals, while the title goes through the text lookup
 * and follows the interface language.
 */
#include "apps/AppsSubTab.h"

#include "texts/LocalizedKey.h"
#include "texts/Text.h"

namespace zelvix::AppsSubTabs {

QString rawValue(AppsSubTab subTab)
{
    switch (subTab) {
    case AppsSubTab::uninstaller:
        return QStringLiteral("Deinstalator");
    case AppsSubTab::languages:
        return QStringLiteral("Języki aplikacji");
    case AppsSubTab::devProjects:
        return QStringLiteral("Projekty Dev");
    }
    return {};
}

std::optional<AppsSubTab> fromRawValue(const QString& raw)
{
    // Compares against rawValue itself, so both directions stay in step. Changing a literal there
    // makes strings kept under the old one resolve to nothing.
    for (AppsSubTab subTab : allCases) {
        if (rawValue(subTab) == raw)
            return subTab;
    }
    return std::nullopt;
}

LocalizedKey titleKey(AppsSubTab subTab)
{
    switch (subTab) {
    case AppsSubTab::uninstaller:
        return "appsSubTabUninstaller"_key;
    case AppsSubTab::languages:
        return "appsSubTabLanguages"_key;
    case AppsSubTab::devProjects:
        break;
    }
    // Reached through the break for devProjects, so the function returns a real key on every path.
    return "appsSubTabDevProjects"_key;
}

QString title(AppsSubTab subTab)
{
    return t(titleKey(subTab));
}

QString symbol(AppsSubTab subTab)
{
    switch (subTab) {
    case AppsSubTab::uninstaller:
        return QStringLiteral("trash.fill");
    case AppsSubTab::languages:
        return QStringLiteral("globe");
    case AppsSubTab::devProjects:
        return QStringLiteral("hammer.fill");
    }
    return {};
}

} // namespace zelvix::AppsSubTabs
