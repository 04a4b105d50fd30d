#include "HelperSentenceWire.h"

#include "GuardModelDecodingError.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <type_traits>
#include <variant>

namespace zelvix::HelperSentenceWire {
namespace {

// The members the kit's own reader passes over unread are refused here: a peer's answer is
// read as strictly as the rest of the packet.
bool hasStrictShape(const QJsonValue& value)
{
    if (value.isString())
        return true;
    if (!value.isObject())
        return false;
    const QJsonObject object = value.toObject();
    const QJsonValue kind = object.value(QStringLiteral("kind"));
    const QJsonValue values = object.value(QStringLiteral("values"));
    if (object.size() != 2 || !kind.isString() || !values.isArray())
        return false;
    for (const QJsonValue& element : values.toArray())
        if (!hasStrictShape(element))
            return false;
    return true;
}

// The kit's value as Qt's, member order aside (the packet's object is Qt's too).
QJsonValue toQt(const platform::JsonValue& value)
{
    return std::visit(
        [](const auto& held) -> QJsonValue {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, platform::JsonValue::Null>) {
                return QJsonValue(QJsonValue::Null);
            } else if constexpr (std::is_same_v<Held, platform::JsonArray>) {
                QJsonArray array;
                for (const platform::JsonValue& element : held)
                    array.append(toQt(element));
                return array;
            } else if constexpr (std::is_same_v<Held, platform::JsonObject>) {
                QJsonObject object;
                for (const auto& [key, member] : held)
                    object.insert(key, toQt(member));
                return object;
            } else if constexpr (std::is_same_v<Held, std::int64_t> || std::is_same_v<Held, std::uint64_t>) {
                return QJsonValue(double(held));
            } else {
                return QJsonValue(held);
            }
        },
        value.storage());
}

void cutWithin(GuardSentence& sentence, qsizetype& left)
{
    if (!sentence.isPhrase()) {
        qsizetype length = std::min(sentence.text.size(), left);
        if (length < sentence.text.size() && length > 0 && sentence.text.at(length - 1).isHighSurrogate())
            --length;
        sentence.text.truncate(length);
        left -= length;
        return;
    }
    for (GuardSentence& value : sentence.values)
        cutWithin(value, left);
}

} // namespace

QJsonValue encode(const GuardSentence& sentence)
{
    // The shape the kit's records keep, from the kit itself.
    return toQt(sentence.toJson());
}

std::optional<GuardSentence> decode(const QJsonValue& value)
{
    if (!hasStrictShape(value))
        return std::nullopt;
    try {
        return GuardSentence::fromJson(value);
    } catch (const GuardModelDecodingError&) {
        return std::nullopt;
    }
}

GuardSentence cut(GuardSentence sentence, qsizetype budget)
{
    qsizetype left = std::max(budget, qsizetype(0));
    cutWithin(sentence, left);
    return sentence;
}

} // namespace zelvix::HelperSentenceWire
