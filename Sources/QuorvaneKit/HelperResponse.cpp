#include "HelperResponse.h"

#include "HelperRequest.h"
#include "HelperSentenceWire.h"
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

QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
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

HelperResponse HelperResponse::answering(const HelperRequest& request, bool success,
                                         const std::optional<GuardSentence>& failure)
{
    HelperResponse response = outcome(request.id, success, std::nullopt);
    if (success || !failure)
        return response;
    response.text = failure->polish();
    if (request.readsSentences())
        response.sentence = failure;
    return response;
}

QByteArray HelperResponse::encode() const
{
    QJsonObject object;
    object.insert(QStringLiteral("id"), double(id));
    if (version) {
        object.insert(QStringLiteral("version"), cutToWireLimit(*version));
        return compact(object);
    }
    object.insert(QStringLiteral("ok"), success);
    if (text)
        object.insert(QStringLiteral("text"), cutToWireLimit(*text));
    if (!sentence)
        return compact(object);
    // The text alone always fits (see `HelperWire`); the sentence gets what room is left, its
    // texts cut shorter until the answer fits.
    for (qsizetype budget = HelperWire::maximumTextLength;; budget /= 2) {
        object.insert(QStringLiteral("sentence"),
                      HelperSentenceWire::encode(HelperSentenceWire::cut(*sentence, budget)));
        const QByteArray packet = compact(object);
        if (packet.size() <= HelperWire::maximumPacketSize || budget == 0)
            return packet;
    }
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
    qsizetype members = 2;
    if (object.contains(QStringLiteral("text"))) {
        const QJsonValue text = object.value(QStringLiteral("text"));
        if (!text.isString())
            return std::nullopt;
        response.text = text.toString();
        ++members;
    }
    if (object.contains(QStringLiteral("sentence"))) {
        response.sentence = HelperSentenceWire::decode(object.value(QStringLiteral("sentence")));
        if (!response.sentence || response.success)
            return std::nullopt;
        ++members;
    }
    if (object.size() != members)
        return std::nullopt;
    return response;
}

} // namespace zelvix
