#include "AddressBlockTable.h"

#include "BlockableHost.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zelvix::AddressBlockTable {
namespace {

QString table()
{
    return family + QLatin1Char(' ') + name;
}

QString setDefinition(const QString& set, const char* type, const QStringList& elements)
{
    QString text = QStringLiteral("\tset ") + set + QStringLiteral(" {\n\t\ttype ") + QLatin1String(type) +
                   QLatin1Char('\n');
    // nft refuses an empty element list; a set without one is empty.
    if (!elements.isEmpty())
        text += QStringLiteral("\t\telements = { ") + elements.join(QStringLiteral(", ")) +
                QStringLiteral(" }\n");
    return text + QStringLiteral("\t}\n");
}

QString chain(const char* hook, const char* direction)
{
    const QString field = QLatin1String(direction);
    return QStringLiteral("\tchain ") + QLatin1String(hook) + QStringLiteral(" {\n\t\ttype filter hook ") +
           QLatin1String(hook) + QStringLiteral(" priority filter; policy accept;\n\t\tip ") + field +
           QStringLiteral(" @") + ipv4Set + QStringLiteral(" drop\n\t\tip6 ") + field + QStringLiteral(" @") +
           ipv6Set + QStringLiteral(" drop\n\t}\n");
}

/// The addresses of `set` that are canonical addresses of its family.
QStringList addressesOf(const QJsonObject& set, bool ipv6)
{
    QStringList addresses;
    for (const QJsonValue& element : set.value(QLatin1String("elem")).toArray()) {
        if (!element.isString())
            continue;
        if (auto address = BlockableHosts::canonicalAddress(element.toString(), ipv6))
            addresses.append(*address);
    }
    return addresses;
}

} // namespace

QString ruleset(const BlockedAddresses& addresses)
{
    return QStringLiteral("table ") + table() + QStringLiteral("\ndelete table ") + table() +
           QStringLiteral("\ntable ") + table() + QStringLiteral(" {\n") +
           setDefinition(ipv4Set, "ipv4_addr", addresses.ipv4) +
           setDefinition(ipv6Set, "ipv6_addr", addresses.ipv6) + chain("input", "saddr") +
           chain("output", "daddr") + QStringLiteral("}");
}

std::optional<BlockedAddresses> parseRequest(const QString& addresses)
{
    BlockedAddresses parsed;
    if (addresses.isEmpty())
        return parsed;
    for (const QString& text : addresses.split(QLatin1Char(' '))) {
        // Only the canonical text passes, so what reaches the filter is exactly what was checked.
        if (BlockableHosts::canonicalAddress(text, false) == text)
            parsed = parsed.with(text, false);
        else if (BlockableHosts::canonicalAddress(text, true) == text)
            parsed = parsed.with(text, true);
        else
            return std::nullopt;
    }
    return parsed;
}

QString request(const BlockedAddresses& addresses)
{
    return addresses.all().join(QLatin1Char(' '));
}

QStringList listArguments()
{
    return {QStringLiteral("-j"), QStringLiteral("list"), QStringLiteral("table"), family, name};
}

std::optional<BlockedAddresses> parseListing(const QString& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonValue entries = document.object().value(QLatin1String("nftables"));
    if (!entries.isArray())
        return std::nullopt;
    BlockedAddresses addresses;
    for (const QJsonValue& entry : entries.toArray()) {
        const QJsonObject set = entry.toObject().value(QLatin1String("set")).toObject();
        if (set.value(QLatin1String("family")).toString() != family ||
            set.value(QLatin1String("table")).toString() != name)
            continue;
        const QString setName = set.value(QLatin1String("name")).toString();
        if (setName == ipv4Set)
            addresses.ipv4 = addressesOf(set, false);
        else if (setName == ipv6Set)
            addresses.ipv6 = addressesOf(set, true);
    }
    return addresses;
}

} // namespace zelvix::AddressBlockTable
