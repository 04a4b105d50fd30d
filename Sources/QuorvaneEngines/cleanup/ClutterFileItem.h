#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace zelvix {

/// What kind of forgotten file a clutter entry is.
enum class ClutterKind { screenshot, installer, archive, oldDocument };

namespace ClutterKinds {
inline constexpr std::array<ClutterKind, 4> allCases = {ClutterKind::screenshot, ClutterKind::installer,
                                                        ClutterKind::archive, ClutterKind::oldDocument};
/// The case name ("oldDocument"), also the kind's id.
QString rawValue(ClutterKind kind);
/// Exactly the four case names.
std::optional<ClutterKind> fromRawValue(const QString& raw);
} // namespace ClutterKinds

/// One forgotten file at the top of the Desktop or Downloads folder. A plain value; only
/// `isSelected` changes after the scan.
struct ClutterFileItem
{
    /// The file's path as text (bytes that are not UTF-8 percent-encoded, so each file has
    /// its own); identifies the entry.
    QString id;
    /// The path as the file system stores it; every move uses these bytes.
    QByteArray nativePath;
    /// The last path component, for display and matching.
    QString name;
    std::int64_t sizeBytes = 0;
    ClutterKind kind = ClutterKind::screenshot;
    /// Whole local calendar days since the content last changed; never negative.
    int ageDays = 0;
    /// "Biurko" or "Pobrane".
    QString locationName;
    bool isSelected = true;

    /// The last component of `nativePath`.
    QByteArray nativeName() const { return nativePath.mid(nativePath.lastIndexOf('/') + 1); }

    bool operator==(const ClutterFileItem&) const = default;
};

} // namespace zelvix
