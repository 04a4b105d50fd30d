#include "HelperResponse.h"

#include "HelperWire.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace zelvix {
namespace {

constexpr double largestExactId = 9007199254740992.0;

QString cutToWireLimit(QString text)
{
    if (text.size() <= HelperWire::maximumTextLength)
        return text;
    qsizetype length = HelperWire::maximumTextLength;
    if (text.at(length - 1).isHighSurrogate())
        --length;
    text.truncate(length);
    return text;
}

} // namespace

HelperResponse HelperResponse::outcome(quint64 id, bool success, std::optional<QString> text)
{
    HelperResponse response;
    response.id = id;
    response.success = success;
    response.text = std::move(text);
    return response;
}

HelperResponse HelperResponse::versionReply(quint64 id, QString version)
{
    HelperResponse response;
    response.id = id;
    response.version = std::move(version);
    return response;
}

QByteArray HelperResponse::encode() const
{
    QJsonObject object;
    object.insert(QStringLiteral("id"), double(id));
    if (version) {
        object.insert(QStringLiteral("version"), cutToWireLimit(*version));
    } else {
        object.insert(QStringLiteral("ok"), success);
        if (text)
            object.insert(QStringLiteral("text"), cutToWireLimit(*text));
    }
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<HelperResponse> HelperResponse::decode(const QByteArray& packet)
{
    if (packet.size() > HelperWire::maximumPacketSize)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(packet, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue id = object.value(QStringLiteral("id"));
    if (!id.isDouble())
        return std::nullopt;
    const double number = id.toDouble();
    if (!(number >= 0) || number > largestExactId || std::floor(number) != number)
        return std::nullopt;

    HelperResponse response;
    response.id = quint64(number);
    if (object.contains(QStringLiteral("version"))) {
        const QJsonValue version = object.value(QStringLiteral("version"));
        if (object.size() != 2 || !version.isString())
            return std::nullopt;
        response.version = version.toString();
        return response;
    }
    const QJsonValue ok = object.value(QStringLiteral("ok"));
    if (!ok.isBool())
        return std::nullopt;
    response.success = ok.toBool();
    if (object.contains(QStringLiteral("text"))) {
        const QJsonValue text = object.value(QStringLiteral("text"));
        if (object.size() != 3 || !text.isString())
            return std::nullopt;
        response.text = text.toString();
    } else if (object.size() != 2) {
        return std::nullopt;
    }
    return response;
}

} // namespace zelvix
