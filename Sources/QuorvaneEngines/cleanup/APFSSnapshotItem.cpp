/*
 * Names, recognises and dates local snapshots: the type is read from the snapshot's name, and its
 * text form converts both ways.
 */
#include "cleanup/APFSSnapshotItem.h"

#include "texts/Text.h"
#include "DateFormat.h"

#include <QLocale>

namespace zelvix {

namespace APFSSnapshotTypes {

QString rawValue(APFSSnapshotType type)
{
    switch (type) {
    case APFSSnapshotType::timeMachine:
        return QStringLiteral("timeMachine");
    case APFSSnapshotType::systemUpdate:
        return QStringLiteral("systemUpdate");
    case APFSSnapshotType::other:
        return QStringLiteral("other");
    }
    return {};
}

std::optional<APFSSnapshotType> fromRawValue(const QString& raw)
{
    // Compares against `rawValue` for each entry of `allCases`, so a new type must be added to
    // both or it cannot be read back.
    for (APFSSnapshotType type : allCases) {
        if (rawValue(type) == raw)
            return type;
    }
    return std::nullopt;
}

APFSSnapshotType classify(const QString& snapshotName)
{
    // Tested first, so a name holding both markers counts as a Time Machine snapshot.
    if (snapshotName.contains(QLatin1String("TimeMachine")))
        return APFSSnapshotType::timeMachine;
    if (snapshotName.contains(QLatin1String("com.apple.os.update")))
        return APFSSnapshotType::systemUpdate;
    return APFSSnapshotType::other;
}

} // namespace APFSSnapshotTypes

QString APFSSnapshotItem::dateFormatted() const
{
    if (!creationDate)
        return t("snapshotsUnknownDate"_key);
    return platform::DateFormat::mediumDateShortTime(*creationDate, interfaceLocale());
}

} // namespace zelvix
