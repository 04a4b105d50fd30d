/*
 * Stores lists of blocked IPv4 and IPv6 addresses as one JSON object, tagged with the id of the
 * boot they were saved under. `save` writes the tag and both lists, and `load` gives the lists
 * back only while the caller's boot id equals the tag. Both use the same three key names, so
 * renaming one hides what earlier files hold.
 */
#include "guard/BlockedAddressRecord.h"

#include "BlockableHost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace zelvix::BlockedAddressRecord {
namespace {

const QLatin1String bootKey("bootId");
const QLatin1String ipv4Key("ipv4");
const QLatin1String ipv6Key("ipv6");

// A value that is not an array counts as an empty list, and an entry that is not a string is
// checked as an empty string.
QStringList addressesOf(const QJsonValue& list, bool ipv6)
{
    QStringList addresses;
    for (const QJsonValue& value : list.toArray()) {
        if (auto address = BlockableHosts::canonicalAddress(value.toString(), ipv6))
            addresses.append(*address);
    }
    return addresses;
}

} // namespace

QString defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Zelvix/Guard/blocked_addresses.json");
}

BlockedAddresses load(const QString& filePath, const QString& bootId)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject record = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    // Unparsable content becomes an empty object whose boot id reads as "", so without the
    // isEmpty() test an empty `bootId` would match it.
    if (bootId.isEmpty() || record.value(bootKey).toString() != bootId) {
        QFile::remove(filePath);
        return {};
    }
    return {addressesOf(record.value(ipv4Key), false), addressesOf(record.value(ipv6Key), true)};
}

bool save(const QString& filePath, const QString& bootId, const BlockedAddresses& addresses)
{
    if (!QDir().mkpath(QFileInfo(filePath).path()))
        return false;
    const QJsonObject record{
        {bootKey, bootId},
        {ipv4Key, QJsonArray::fromStringList(addresses.ipv4)},
        {ipv6Key, QJsonArray::fromStringList(addresses.ipv6)},
    };
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result of write() needs no check here: QSaveFile remembers a failed write, and commit()
    // then returns false and leaves the earlier file in place.
    file.write(QJsonDocument(record).toJson(QJsonDocument::Indented));
    return file.commit();
}

} // namespace zelvix::BlockedAddressRecord
