#pragma once

#include "GuardDecodingContext.h"
#include "GuardModelDecodingError.h"
#include "JsonValue.h"
#include "JsonWriter.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonValue>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <optional>

namespace zelvix {

/// The coding rules shared by every security-model record: how identifiers, URLs,
/// dates, numbers and raw values look in JSON, and strict readers for each that throw
/// `GuardModelDecodingError` naming the path of the fault.
namespace GuardJson {

/// The canonical hyphenated upper-case form ("E621E1F8-C36C-495A-93FC-0C247A3E6E5F").
QString uuidText(const QUuid& uuid);
/// Exactly 36 characters, hex digits and hyphens at 8-4-4-4-12, either letter case; nothing else.
std::optional<QUuid> parseUuid(const QString& text);

/// The URL's absolute text; for a file URL "file://" followed by the percent-encoded path.
QString urlText(const QUrl& url);
/// A non-empty text that parses as a URL in strict mode; nothing otherwise.
std::optional<QUrl> parseUrl(const QString& text);

/// ISO 8601 internet date and time with whole seconds: "2025-03-14T09:26:53Z" or with a
/// "+hh:mm"/"-hh:mm" offset. Fractions of a second, missing zones and dates alone are refused.
std::optional<QDateTime> parseInternetDateTime(const QString& text);

platform::JsonValue stringArray(const QStringList& texts);
/// The map's members in key order.
platform::JsonValue stringMap(const QMap<QString, QString>& map);

/// Parses bytes into the root value; throws `dataCorrupted` for anything that is no JSON.
QJsonValue parse(const QByteArray& bytes);

[[noreturn]] void fail(GuardModelDecodingError::Kind kind, const GuardDecodingContext& at,
                       const QString& text);

QString readString(const QJsonValue& value, const GuardDecodingContext& at);
bool readBool(const QJsonValue& value, const GuardDecodingContext& at);
/// A whole number that fits a signed 64-bit integer ("3" and "3.0" both read as 3).
qint64 readInteger(const QJsonValue& value, const GuardDecodingContext& at);
qint32 readInt32(const QJsonValue& value, const GuardDecodingContext& at);
quint32 readUInt32(const QJsonValue& value, const GuardDecodingContext& at);
double readNumber(const QJsonValue& value, const GuardDecodingContext& at);
/// A date in the context's date form. Numeric dates further than 10^11 seconds from 2001
/// (beyond year 5000 either way) are refused as corrupted.
QDateTime readDate(const QJsonValue& value, const GuardDecodingContext& at);
QUuid readUuid(const QJsonValue& value, const GuardDecodingContext& at);
QUrl readUrl(const QJsonValue& value, const GuardDecodingContext& at);
QJsonArray readArray(const QJsonValue& value, const GuardDecodingContext& at);
QStringList readStringArray(const QJsonValue& value, const GuardDecodingContext& at);
QMap<QString, QString> readStringMap(const QJsonValue& value, const GuardDecodingContext& at);

/// A string holding one of the raw values of `E`; `typeName` names `E` in the error.
template <class E>
E readEnum(const QJsonValue& value, const GuardDecodingContext& at, const char* typeName,
           std::optional<E> (*fromRawValue)(const QString&))
{
    const QString raw = readString(value, at);
    if (auto result = fromRawValue(raw))
        return *result;
    fail(GuardModelDecodingError::Kind::dataCorrupted, at,
         QStringLiteral("Cannot initialize %1 from invalid String value %2")
             .arg(QLatin1String(typeName), raw));
}

/// Decodes a record of type `T` from bytes (`T::fromJson`).
template <class T>
T decode(const QByteArray& bytes, platform::JsonDateForm dateForm = platform::JsonDateForm::referenceSeconds)
{
    return T::fromJson(parse(bytes), GuardDecodingContext{QString(), dateForm});
}

/// Encodes a record compactly, members in the record's order, "/" escaped.
template <class T>
QByteArray encode(const T& value, platform::JsonDateForm dateForm = platform::JsonDateForm::referenceSeconds)
{
    if constexpr (requires { value.toJson(dateForm); })
        return platform::JsonWriter::write(value.toJson(dateForm));
    else
        return platform::JsonWriter::write(value.toJson());
}

} // namespace GuardJson

} // namespace zelvix
