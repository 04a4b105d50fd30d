/*
 * Supplies the texts, symbols and grouping for the extensions screen. Pills and lists select items
 * by the same category test, so a pill's number equals the length of that category's list when
 * both get the same items. The functions keep no state and leave the caller's list unchanged.
 */
#include "apps/ExtensionsManagerPresenter.h"

#include "texts/Text.h"

#include <algorithm>

namespace zelvix::ExtensionsManagerPresenter {

// Apple feature names and "Audio" are literals and stay the same in every language; only the
// services and preference pane labels are looked up. The switch has no default, so a new category
// needs its own case here and in symbol, or it gets an empty string.
QString label(ExtensionCategory category)
{
    switch (category) {
    case ExtensionCategory::audioPlugin:
        return QStringLiteral("Audio");
    case ExtensionCategory::finderService:
        return t("extensionsCategoryServices"_key);
    case ExtensionCategory::quickLook:
        return QStringLiteral("QuickLook");
    case ExtensionCategory::spotlight:
        return QStringLiteral("Spotlight");
    case ExtensionCategory::preferencePane:
        return t("extensionsCategoryPreferences"_key);
    case ExtensionCategory::mailPlugin:
        return QStringLiteral("Mail");
    }
    return {};
}

QString symbol(ExtensionCategory category)
{
    switch (category) {
    case ExtensionCategory::audioPlugin:
        return QStringLiteral("waveform");
    case ExtensionCategory::finderService:
        return QStringLiteral("filemenu.and.selection");
    case ExtensionCategory::quickLook:
        return QStringLiteral("eye.circle");
    case ExtensionCategory::spotlight:
        return QStringLiteral("magnifyingglass.circle");
    case ExtensionCategory::preferencePane:
        return QStringLiteral("switch.2");
    case ExtensionCategory::mailPlugin:
        return QStringLiteral("envelope.fill");
    }
    return {};
}

QString pillTitle(ExtensionCategory category, const std::vector<ExtensionItem>& items)
{
    const auto count = std::count_if(items.begin(), items.end(), [category](const ExtensionItem& item) {
        return item.category == category;
    });
    // The first arg fills %1 with the label and the second fills %2 with the count: three audio
    // plug-ins give "Audio (3)".
    return QStringLiteral("%1 (%2)").arg(label(category)).arg(count);
}

Content content(bool isScanning, const std::vector<ExtensionItem>& shown)
{
    // A running scan hides items that are already there; an empty list counts as empty only once
    // scanning is over.
    if (isScanning)
        return Content::scanning;
    return shown.empty() ? Content::empty : Content::list;
}

std::vector<ExtensionItem> itemsOf(const std::vector<ExtensionItem>& items, ExtensionCategory category)
{
    std::vector<ExtensionItem> kept;
    // copy_if keeps the relative order, and back_inserter grows the vector, so no size is needed
    // beforehand.
    std::copy_if(items.begin(), items.end(), std::back_inserter(kept),
                 [category](const ExtensionItem& item) { return item.category == category; });
    return kept;
}

QString confirmationMessage(const QString& name)
{
    return t("extensionsTrashConfirm"_key, name);
}

} // namespace zelvix::ExtensionsManagerPresenter
