/*
 * Finds plug-in bundles by looking through a fixed table of folders for entries with known
 * extensions, and moves a chosen one to the Trash. Both jobs run in the background on copies of
 * what they need; their `whenDone` callbacks then update the members and emit `changed`. Scanning
 * and removing each have a busy flag that turns away a second call of the same kind. A successful
 * removal does not edit the list but asks for a new scan.
 */
#include "apps/ExtensionsManager.h"

#include "texts/Text.h"
#include "shared/BackgroundWork.h"
#include "maintenance/FilePackages.h"
#include "applife/SoundEffects.h"
#include "TrashService.h"
#include "apps/VisibleEntrySize.h"

#include <QDir>

#include <algorithm>

namespace zelvix {

QString ExtensionCategories::rawValue(ExtensionCategory category)
{
    switch (category) {
    case ExtensionCategory::audioPlugin:
        return QStringLiteral("audioPlugin");
    case ExtensionCategory::finderService:
        return QStringLiteral("finderService");
    case ExtensionCategory::quickLook:
        return QStringLiteral("quickLook");
    case ExtensionCategory::spotlight:
        return QStringLiteral("spotlight");
    case ExtensionCategory::preferencePane:
        return QStringLiteral("preferencePane");
    case ExtensionCategory::mailPlugin:
        return QStringLiteral("mailPlugin");
    }
    // Reached only by a value outside the enumeration; the switch has no default, so a new case
    // needs its own name above.
    return {};
}

// Searches `allCases` by `rawValue`, so the names are written down once. The match is exact:
// "spotlight" is found, while "Spotlight" or an empty string falls through to `audioPlugin`. A
// case left out of `allCases` would do the same.
ExtensionCategory ExtensionCategories::fromRawValue(const QString& raw)
{
    for (ExtensionCategory category : allCases) {
        if (rawValue(category) == raw)
            return category;
    }
    return ExtensionCategory::audioPlugin;
}

ExtensionsManagerEnvironment ExtensionsManagerEnvironment::host()
{
    ExtensionsManagerEnvironment environment;
    environment.trash = &platform::TrashService::system();
    environment.playTrashSound = [] { SoundEffects::playTrashSound(); };
    return environment;
}

ExtensionsManager::ExtensionsManager(ExtensionsManagerEnvironment environment, QObject* parent)
    : QObject(parent), m_environment(std::move(environment))
{
}

ExtensionsManager& ExtensionsManager::shared()
{
    // Created on the first call and never deleted, so no destructor runs during the program's
    // exit.
    static auto* manager = new ExtensionsManager(ExtensionsManagerEnvironment::host());
    return *manager;
}

// The order of the rows matters beyond reading: `performScan` visits the folders in this order,
// and items of equal size keep it.
std::vector<std::pair<ExtensionCategory, QString>>
ExtensionsManager::folderTable(const platform::HostPaths& paths)
{
    using C = ExtensionCategory;
    const auto home = [&paths](const char* relative) { return paths.home(QString::fromLatin1(relative)); };
    return {
        {C::audioPlugin, QStringLiteral("/Library/Audio/Plug-Ins/VST")},
        {C::audioPlugin, QStringLiteral("/Library/Audio/Plug-Ins/VST3")},
        {C::audioPlugin, QStringLiteral("/Library/Audio/Plug-Ins/Components")},
        {C::audioPlugin, QStringLiteral("/Library/Audio/Plug-Ins/CLAP")},
        {C::audioPlugin, QStringLiteral("/Library/Audio/Plug-Ins/HAL")},
        {C::audioPlugin, home("Library/Audio/Plug-Ins/VST")},
        {C::audioPlugin, home("Library/Audio/Plug-Ins/VST3")},
        {C::audioPlugin, home("Library/Audio/Plug-Ins/Components")},
        {C::audioPlugin, home("Library/Audio/Plug-Ins/CLAP")},
        {C::preferencePane, QStringLiteral("/Library/PreferencePanes")},
        {C::preferencePane, home("Library/PreferencePanes")},
        {C::quickLook, QStringLiteral("/Library/QuickLook")},
        {C::quickLook, home("Library/QuickLook")},
        {C::spotlight, QStringLiteral("/Library/Spotlight")},
        {C::spotlight, home("Library/Spotlight")},
        {C::finderService, QStringLiteral("/Library/Services")},
        {C::finderService, home("Library/Services")},
        {C::mailPlugin, QStringLiteral("/Library/Mail/Bundles")},
        {C::mailPlugin, home("Library/Mail/Bundles")},
    };
}

// Written in lower case and without the dot, since `performScan` lowers an entry's extension
// before it looks here.
const QStringList& ExtensionsManager::allowedExtensions()
{
    static const QStringList extensions{
        QStringLiteral("vst"),        QStringLiteral("vst3"),     QStringLiteral("component"),
        QStringLiteral("clap"),       QStringLiteral("prefpane"), QStringLiteral("qlgenerator"),
        QStringLiteral("mdimporter"), QStringLiteral("workflow"), QStringLiteral("service"),
        QStringLiteral("mailbundle"),
    };
    return extensions;
}

std::vector<ExtensionItem> ExtensionsManager::performScan(const platform::HostPaths& paths)
{
    std::vector<ExtensionItem> items;
    for (const auto& [category, folder] : folderTable(paths)) {
        const QString path = paths.map(folder);
        // A folder that does not exist gives an empty list, so it needs no check of its own.
        // Hidden and system entries are asked for too, which on Unix brings in broken links.
        // Sorting is left out because the items are ordered by size below.
        const QFileInfoList entries = QDir(path).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
        for (const QFileInfo& entry : entries) {
            if (!allowedExtensions().contains(FilePackages::pathExtension(entry.fileName()).toLower()))
                continue;
            ExtensionItem item;
            item.id = entry.filePath();
            item.path = entry.filePath();
            item.name = FilePackages::deletingPathExtension(entry.fileName());
            // The category comes from the folder alone: a ".component" lying in a QuickLook folder
            // is listed under `quickLook`.
            item.category = category;
            item.sizeBytes = visibleEntrySize(entry.filePath());
            items.push_back(std::move(item));
        }
    }
    // Largest first; being stable, the sort keeps ties in the order found, so sizes 5, 9, 5 become
    // 9, then the first 5, then the second.
    std::stable_sort(items.begin(), items.end(), [](const ExtensionItem& a, const ExtensionItem& b) {
        return a.sizeBytes > b.sizeBytes;
    });
    return items;
}

void ExtensionsManager::scan()
{
    if (m_isScanning)
        return;
    // The flag and the cleared message are set before the signal, so whoever reads the state on
    // `changed` sees the scan as running.
    m_isScanning = true;
    m_actionMessage.reset();
    m_actionFailed = false;
    emit changed();
    // The worker gets its own copy of the paths and calls a static method, so it never touches the
    // manager from another thread.
    const platform::HostPaths paths = m_environment.paths;
    BackgroundWork::whenDone(BackgroundWork::run([paths] { return performScan(paths); }), this,
                             [this](QFuture<std::vector<ExtensionItem>> done) {
                                 // A future that ended without a result has none to take, so the
                                 // count is checked first; the list is then emptied.
                                 m_items =
                                     done.resultCount() > 0 ? done.result() : std::vector<ExtensionItem>();
                                 m_isScanning = false;
                                 emit changed();
                             });
}

void ExtensionsManager::trashItem(const ExtensionItem& item)
{
    if (m_isRemoving || !m_environment.trash)
        return;
    m_isRemoving = true;
    m_actionMessage.reset();
    m_actionFailed = false;
    emit changed();
    platform::TrashService* trash = m_environment.trash;
    // Copied because `item` may refer to an element of `m_items`, which a scan ending in the
    // meantime replaces.
    const QString path = item.path;
    const QString name = item.name;
    BackgroundWork::whenDone(BackgroundWork::run([trash, path] { return trash->moveToTrash(path); }), this,
                             [this, name](QFuture<bool> done) {
                                 m_isRemoving = false;
                                 // The confirmation promised the Trash: a refused item stays.
                                 if (done.resultCount() > 0 && done.result()) {
                                     if (m_environment.playTrashSound)
                                         m_environment.playTrashSound();
                                     scan();
                                     // Set after `scan()`, which clears the message when it
                                     // starts; the other way round the notice would be lost.
                                     m_actionMessage = t("extensionsTrashed"_key, name);
                                 } else {
                                     m_actionMessage = t("extensionsTrashRefused"_key, name);
                                     m_actionFailed = true;
                                 }
                                 emit changed();
                             });
}

} // namespace zelvix
