#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <optional>

namespace zelvix {

/// Data a removed application left in the user's Library, as the leftovers inspector
/// reports it. Identified by `id` (the full path).
struct AppLeftoverItem
{
    /// Where an item was found; the raw values are display texts shown beside the name.
    enum class LeftoverKind : unsigned char { applicationSupport, savedState, webKit, preferences };

    QString id;
    /// The name shown to the user ("Editor").
    QString appName;
    QString path;
    QUrl url;
    /// Sum of the file sizes of everything below the item, in bytes.
    std::int64_t sizeBytes = 0;
    /// The item's modification date as read during the scan.
    std::optional<QDateTime> lastModified;
    LeftoverKind kind = LeftoverKind::applicationSupport;

    bool operator==(const AppLeftoverItem&) const = default;

    /// "Application Support", "Saved Application State", "WebKit Cache", "Preferences".
    static QString rawValue(LeftoverKind kind);
    /// The kind whose raw value equals `raw` exactly (case-sensitive), or nothing.
    static std::optional<LeftoverKind> kindFromRawValue(const QString& raw);
};

} // namespace zelvix
