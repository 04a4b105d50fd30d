#pragma once

#include "GuardJson.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

namespace zelvix {

/// Strict reader of one JSON object of a security-model record. Required keys must be
/// present and not null; optional keys read absent or null as none; unknown keys are ignored.
/// Every failure throws `GuardModelDecodingError` with the key's full path.
class GuardJsonObject
{
public:
    /// Throws `typeMismatch` when `value` is no object.
    GuardJsonObject(const QJsonValue& value, GuardDecodingContext context);

    const GuardDecodingContext& context() const { return m_context; }
    GuardDecodingContext member(const QString& key) const { return m_context.member(key); }
    const QJsonObject& object() const { return m_object; }

    /// The value under `key`; throws `keyNotFound` when it is missing, `valueNotFound` when null.
    QJsonValue required(const QString& key) const;
    /// The value under `key`, or none when it is missing or null.
    std::optional<QJsonValue> optional(const QString& key) const;

    QString string(const QString& key) const;
    std::optional<QString> optionalString(const QString& key) const;
    bool boolean(const QString& key) const;
    qint64 integer(const QString& key) const;
    std::optional<qint64> optionalInteger(const QString& key) const;
    qint32 int32(const QString& key) const;
    std::optional<qint32> optionalInt32(const QString& key) const;
    quint32 uint32(const QString& key) const;
    double number(const QString& key) const;
    QDateTime date(const QString& key) const;
    std::optional<QDateTime> optionalDate(const QString& key) const;
    QUuid uuid(const QString& key) const;
    QUrl url(const QString& key) const;
    std::optional<QUrl> optionalUrl(const QString& key) const;
    QStringList stringArray(const QString& key) const;
    std::optional<QMap<QString, QString>> optionalStringMap(const QString& key) const;

    template <class E>
    E enumeration(const QString& key, const char* typeName,
                  std::optional<E> (*fromRawValue)(const QString&)) const
    {
        return GuardJson::readEnum(required(key), member(key), typeName, fromRawValue);
    }

    /// A nested record (`T::fromJson`).
    template <class T> T record(const QString& key) const { return T::fromJson(required(key), member(key)); }

    /// An array of records, each decoded with `T::fromJson`; one bad element fails the whole.
    template <class T> QList<T> records(const QString& key) const
    {
        const GuardDecodingContext at = member(key);
        const QJsonArray array = GuardJson::readArray(required(key), at);
        QList<T> result;
        result.reserve(array.size());
        for (qsizetype i = 0; i < array.size(); ++i)
            result.append(T::fromJson(array.at(i), at.element(i)));
        return result;
    }

private:
    QJsonObject m_object;
    GuardDecodingContext m_context;
};

} // namespace zelvix
