#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>

namespace zelvix {

/// The plug-in folders' kinds (QML: the namespace `ExtensionCategories`, whose enumeration the
/// category pills carry and the screen takes back, `ExtensionCategories.ExtensionCategory.spotlight`).
namespace ExtensionCategories {
Q_NAMESPACE

/// The kinds of plug-in folders, in the order the screen shows them (two rows of three).
enum class ExtensionCategory {
    audioPlugin,
    finderService,
    quickLook,
    spotlight,
    preferencePane,
    mailPlugin,
};
Q_ENUM_NS(ExtensionCategory)

inline constexpr std::array<ExtensionCategory, 6> allCases{
    ExtensionCategory::audioPlugin, ExtensionCategory::finderService,  ExtensionCategory::quickLook,
    ExtensionCategory::spotlight,   ExtensionCategory::preferencePane, ExtensionCategory::mailPlugin,
};
/// The case name ("audioPlugin").
QString rawValue(ExtensionCategory category);
/// The category with that case name; `audioPlugin` for anything else.
ExtensionCategory fromRawValue(const QString& raw);
} // namespace ExtensionCategories

using ExtensionCategory = ExtensionCategories::ExtensionCategory;

/// One installed plug-in or extension bundle.
struct ExtensionItem
{
    /// The entry's full path (as `path`).
    QString id;
    /// The file name without its extension.
    QString name;
    QString path;
    /// The category of the folder it was found in.
    ExtensionCategory category = ExtensionCategory::audioPlugin;
    std::int64_t sizeBytes = 0;
};

} // namespace zelvix
