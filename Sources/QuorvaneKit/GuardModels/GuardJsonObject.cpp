/*
 * Looks up keys in one JSON object and hands each value to the matching `GuardJson` reader
 * together with the key's own context. The plain getters go through `required` and throw when the
 * key is missing or null, while the `optional…` getters go through `optional` and answer none.
 * Type and range checks stay in the readers, so both kinds of getter refuse a bad value alike. The
 * object and context are set once in the constructor and only read afterwards, so keys may be
 * asked for in any order.
 */
#include "GuardJsonObject.h"

namespace zelvix {

using Kind = GuardModelDecodingError::Kind;

GuardJsonObject::GuardJsonObject(const QJsonValue& value, GuardDecodingContext context)
    : m_context(std::move(context))
{
    // The error must use `m_context`, because the parameter has already been moved from.
    if (!value.isObject())
        GuardJson::fail(Kind::typeMismatch, m_context,
                        QStringLiteral("Expected to decode a keyed object but found another type instead."));
    m_object = value.toObject();
}

// The two failures name different places: a missing key is reported at the object's path with the
// key in the message, a null at the key's own path. Under "evidence", a missing "size" points at
// "evidence" and a null one at "evidence.size".
QJsonValue GuardJsonObject::required(const QString& key) const
{
    const auto it = m_object.constFind(key);
    if (it == m_object.constEnd())
        GuardJson::fail(Kind::keyNotFound, m_context,
                        QStringLiteral("No value associated with key \"%1\".").arg(key));
    if (it.value().isNull())
        GuardJson::fail(Kind::valueNotFound, member(key),
                        QStringLiteral("Expected a value but found null instead."));
    return it.value();
}

// Absent and null become the same none, so a caller that must tell them apart cannot use this.
std::optional<QJsonValue> GuardJsonObject::optional(const QString& key) const
{
    const auto it = m_object.constFind(key);
    if (it == m_object.constEnd() || it.value().isNull())
        return std::nullopt;
    return it.value();
}

QString GuardJsonObject::string(const QString& key) const
{
    return GuardJson::readString(required(key), member(key));
}

std::optional<QString> GuardJsonObject::optionalString(const QString& key) const
{
    // Only absence is forgiven: a number under the key still throws `typeMismatch` rather than
    // reading as none.
    if (auto value = optional(key))
        return GuardJson::readString(*value, member(key));
    return std::nullopt;
}

bool GuardJsonObject::boolean(const QString& key) const
{
    return GuardJson::readBool(required(key), member(key));
}

qint64 GuardJsonObject::integer(const QString& key) const
{
    return GuardJson::readInteger(required(key), member(key));
}

std::optional<qint64> GuardJsonObject::optionalInteger(const QString& key) const
{
    if (auto value = optional(key))
        return GuardJson::readInteger(*value, member(key));
    return std::nullopt;
}

qint32 GuardJsonObject::int32(const QString& key) const
{
    // 3000000000 passes `integer` but throws here, being above the 32-bit maximum of 2147483647.
    return GuardJson::readInt32(required(key), member(key));
}

std::optional<qint32> GuardJsonObject::optionalInt32(const QString& key) const
{
    if (auto value = optional(key))
        return GuardJson::readInt32(*value, member(key));
    return std::nullopt;
}

quint32 GuardJsonObject::uint32(const QString& key) const
{
    return GuardJson::readUInt32(required(key), member(key));
}

double GuardJsonObject::number(const QString& key) const
{
    return GuardJson::readNumber(required(key), member(key));
}

QDateTime GuardJsonObject::date(const QString& key) const
{
    // `member` copies the date form along with the path, so the date is read in the form chosen
    // for the whole document.
    return GuardJson::readDate(required(key), member(key));
}

std::optional<QDateTime> GuardJsonObject::optionalDate(const QString& key) const
{
    if (auto value = optional(key))
        return GuardJson::readDate(*value, member(key));
    return std::nullopt;
}

QUuid GuardJsonObject::uuid(const QString& key) const
{
    return GuardJson::readUuid(required(key), member(key));
}

QUrl GuardJsonObject::url(const QString& key) const
{
    return GuardJson::readUrl(required(key), member(key));
}

std::optional<QUrl> GuardJsonObject::optionalUrl(const QString& key) const
{
    if (auto value = optional(key))
        return GuardJson::readUrl(*value, member(key));
    return std::nullopt;
}

QStringList GuardJsonObject::stringArray(const QString& key) const
{
    // An empty array is a valid value and gives an empty list; only a missing or null key throws.
    return GuardJson::readStringArray(required(key), member(key));
}

std::optional<QMap<QString, QString>> GuardJsonObject::optionalStringMap(const QString& key) const
{
    // An empty object gives an empty map, which stays distinct from none for a missing key.
    if (auto value = optional(key))
        return GuardJson::readStringMap(*value, member(key));
    return std::nullopt;
}

} // namespace zelvix
