#include "HelperRequest.h"

#include "HelperWire.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <climits>
#include <cmath>

namespace zelvix {
namespace {

// Whole numbers above this are not exact in a JSON double.
constexpr double largestExactId = 9007199254740992.0;

} // namespace

QByteArray HelperRequest::encode() const
{
    QJsonObject object;
    object.insert(QStringLiteral("id"), double(id));
    object.insert(QStringLiteral("sel"), HelperProtocol::selector(method));
    object.insert(QStringLiteral("args"), QJsonArray::fromStringList(arguments));
    if (revision > HelperWire::textRevision)
        object.insert(QStringLiteral("wire"), revision);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<HelperRequest> HelperRequest::decode(const QByteArray& packet)
{
    if (packet.size() > HelperWire::maximumPacketSize)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(packet, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    // An earlier daemon refuses the fourth member, so a client states it only to a daemon that
    // took it (see `HelperClient`).
    const QJsonValue wire = object.value(QStringLiteral("wire"));
    if (object.size() != (wire.isUndefined() ? 3 : 4))
        return std::nullopt;
    int revision = HelperWire::textRevision;
    if (!wire.isUndefined()) {
        const double stated = wire.isDouble() ? wire.toDouble() : 0;
        if (!(stated >= HelperWire::textRevision) || stated > INT_MAX || std::floor(stated) != stated)
            return std::nullopt;
        revision = int(stated);
    }
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue selector = object.value(QStringLiteral("sel"));
    const QJsonValue arguments = object.value(QStringLiteral("args"));
    if (!id.isDouble() || !selector.isString() || !arguments.isArray())
        return std::nullopt;
    const double number = id.toDouble();
    if (!(number >= 0) || number > largestExactId || std::floor(number) != number)
        return std::nullopt;
    const auto method = HelperProtocol::methodForSelector(selector.toString());
    if (!method)
        return std::nullopt;
    const QJsonArray list = arguments.toArray();
    if (list.size() != HelperProtocol::argumentCount(*method))
        return std::nullopt;
    HelperRequest request;
    request.id = quint64(number);
    request.method = *method;
    request.revision = revision;
    for (const QJsonValue& argument : list) {
        if (!argument.isString())
            return std::nullopt;
        request.arguments.append(argument.toString());
    }
    return request;
}

} // namespace zelvix
