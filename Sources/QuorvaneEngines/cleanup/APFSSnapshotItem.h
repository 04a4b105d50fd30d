#pragma once

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace zelvix {

/// What a local snapshot is, read from its name.
enum class APFSSnapshotType { timeMachine, systemUpdate, other };

namespace APFSSnapshotTypes {
inline constexpr std::array<APFSSnapshotType, 3> allCases = {
    APFSSnapshotType::timeMachine, APFSSnapshotType::systemUpdate, APFSSnapshotType::other};

/// The case name ("timeMachine").
QString rawValue(APFSSnapshotType type);
/// Exactly the three case names, case-sensitive.
std::optional<APFSSnapshotType> fromRawValue(const QString& raw);
/// "TimeMachine" in the name makes a Time Machine snapshot, else "com.apple.os.update" an
/// update one; both tests are case-sensitive.
APFSSnapshotType classify(const QString& snapshotName);
} // namespace APFSSnapshotTypes

/// One local snapshot of a volume, as the two listings describe it. A plain value.
struct APFSSnapshotItem
{
    /// The UUID when the APFS listing gave one (even an empty one), else the name.
    QString id;
    QString name;
    std::optional<QString> uuid;
    /// The APFS transaction id.
    std::optional<std::int64_t> xid;
    /// The time stamped into the name, in local time.
    std::optional<QDateTime> creationDate;
    bool isPurgeable = false;
    APFSSnapshotType type = APFSSnapshotType::other;
    /// The volume the listing was made for.
    QString targetDisk;

    /// "Nieznana data" without a date, else the medium date and short time in the interface
    /// language's locale ("7 mar 2025, 14:22" in Polish, "Mar 7, 2025, 2:22 PM" in English).
    QString dateFormatted() const;

    bool operator==(const APFSSnapshotItem&) const = default;
};

} // namespace zelvix
