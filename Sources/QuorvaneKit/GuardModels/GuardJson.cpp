/*
 * Turns identifiers, URLs, dates, numbers, lists and maps into their JSON forms and reads them
 * back strictly. `parse` makes the root value from bytes, and the `read…` functions then take one
 * value each with the context that says where it stands. Each reader checks the JSON type before
 * converting, because Qt's own `to…` calls answer a default for a wrong type and would hide the
 * fault. Wrong types leave through `mismatch`, unusable contents through `fail`, and both end in a
 * thrown `GuardModelDecodingError`. The `parse…` helpers for single texts do not throw but answer
 * none, and their readers turn that into an error with a path.
 */
#include "GuardJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <cmath>
#include <limits>

namespace zelvix::GuardJson {
namespace {

using Kind = GuardModelDecodingError::Kind;

// Far enough for Foundation's distant past and future (year 0001 and 4001), near enough that
// milliseconds stay exact in a double and never overflow a 64-bit count.
constexpr double maximumDateSeconds = 1e11;

// Undefined leaves the switch for the last return, which also gives the function an answer for a
// type value outside the cases.
QString jsonTypeName(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("a boolean");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::String:
        return QStringLiteral("a string");
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("nothing");
}

// Being `[[noreturn]]`, it lets a reader convert the value right after its type check with no else
// branch.
[[noreturn]] void mismatch(const char* expected, const QJsonValue& value, const GuardDecodingContext& at)
{
    fail(Kind::typeMismatch, at,
         QStringLiteral("Expected %1 but found %2 instead.")
             .arg(QLatin1String(expected), jsonTypeName(value)));
}

// Compares with ASCII ranges only, so digits of other scripts are refused.
bool isHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Digits at [from, from + count) as a number, or -1.
int digits(const QString& text, qsizetype from, qsizetype count)
{
    // The caller must have checked that the range lies inside the text. At most four digits are
    // asked for in this file, so the sum cannot overflow, and a real result is never negative,
    // which keeps -1 free as the failure mark.
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const QChar c = text.at(i);
        if (c < u'0' || c > u'9')
            return -1;
        // "2025" builds up as 2, 20, 202, 2025.
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

QString numberText(const QJsonValue& value)
{
    // Seventeen significant digits tell any two doubles apart, so the error shows the value
    // actually held; 0.1 appears as 0.10000000000000001.
    return QString::number(value.toDouble(), 'g', 17);
}

} // namespace

QString uuidText(const QUuid& uuid)
{
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> parseUuid(const QString& text)
{
    // The length is settled first so that the fixed positions below exist. The whole shape is
    // checked here because `QUuid::fromString` also takes text in braces and reports bad text only
    // as a null id.
    if (text.size() != 36)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The groups of 8, 4, 4, 4 and 12 digits put the hyphens at 8, 8+1+4 = 13, 18 and 23.
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? text.at(i) != u'-' : !isHex(text.at(i)))
            return std::nullopt;
    }
    return QUuid::fromString(text);
}

QString urlText(const QUrl& url)
{
    // Full encoding writes a space as "%20", which keeps the text readable by the strict parser in
    // `parseUrl`.
    return url.toString(QUrl::FullyEncoded);
}

std::optional<QUrl> parseUrl(const QString& text)
{
    // Strict mode refuses a stray "%" that the tolerant mode would repair. No scheme is demanded,
    // so a relative text such as "abc" passes.
    QUrl url(text, QUrl::StrictMode);
    if (text.isEmpty() || !url.isValid())
        return std::nullopt;
    return url;
}

std::optional<QDateTime> parseInternetDateTime(const QString& text)
{
    // yyyy-MM-ddTHH:mm:ss followed by "Z" or "+hh:mm"/"-hh:mm".
    if (text.size() != 20 && text.size() != 25)
        return std::nullopt;
    // Both allowed lengths reach past index 18, so the fixed positions read from here on exist.
    if (text.at(4) != u'-' || text.at(7) != u'-' || text.at(10) != u'T' || text.at(13) != u':' ||
        text.at(16) != u':')
        return std::nullopt;
    const int year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    const int hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
    // A sign or a space inside a number field makes `digits` answer -1, so "+025" is no year.
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    int offsetSeconds = 0;
    if (text.size() == 20) {
        if (text.at(19) != u'Z')
            return std::nullopt;
    } else {
        const QChar sign = text.at(19);
        // Only the 25-character form gets here, so the offset digits at 20 to 21 and 23 to 24 are
        // present.
        const int offsetHours = digits(text, 20, 2), offsetMinutes = digits(text, 23, 2);
        if ((sign != u'+' && sign != u'-') || text.at(22) != u':' || offsetHours < 0 || offsetHours > 23 ||
            offsetMinutes < 0 || offsetMinutes > 59)
            return std::nullopt;
        // The sign applies to hours and minutes together: "-03:30" gives -(10800 + 1800) = -12600.
        offsetSeconds = (offsetHours * 3600 + offsetMinutes * 60) * (sign == u'-' ? -1 : 1);
    }
    // Qt checks the calendar and the clock: 30 February, 29 February outside a leap year, hour 24
    // and second 60 all end as none.
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // The offset is subtracted to reach UTC: 09:26:53 at "+02:00" has offset 7200 and becomes
    // 07:26:53 UTC.
    return QDateTime(date, time, QTimeZone::utc()).addSecs(-offsetSeconds);
}

platform::JsonValue stringArray(const QStringList& texts)
{
    platform::JsonArray array;
    array.reserve(size_t(texts.size()));
    for (const QString& text : texts)
        array.emplace_back(text);
    return array;
}

platform::JsonValue stringMap(const QMap<QString, QString>& map)
{
    platform::JsonObject object;
    object.reserve(size_t(map.size()));
    // A QMap holds one value per key, so appending cannot write a key twice.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object.emplace_back(it.key(), it.value());
    return object;
}

QJsonValue parse(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // Empty input ends here too, since the parser reports it as an error.
    if (error.error != QJsonParseError::NoError || document.isNull())
        fail(Kind::dataCorrupted, {},
             QStringLiteral("The given data was not valid JSON (%1 at offset %2).")
                 .arg(error.errorString())
                 .arg(error.offset));
    if (document.isArray())
        return document.array();
    // A document that is not null holds either an array or an object, so what is left must be an
    // object.
    return document.object();
}

// The error carries only the path from the context, so a caller must pass the context of the
// faulty value, not of its parent, for the path to point at it.
void fail(GuardModelDecodingError::Kind kind, const GuardDecodingContext& at, const QString& text)
{
    throw GuardModelDecodingError(kind, at.codingPath, text);
}

QString readString(const QJsonValue& value, const GuardDecodingContext& at)
{
    if (!value.isString())
        mismatch("String", value, at);
    return value.toString();
}

bool readBool(const QJsonValue& value, const GuardDecodingContext& at)
{
    // The numbers 0 and 1 are not taken as booleans.
    if (!value.isBool())
        mismatch("Bool", value, at);
    return value.toBool();
}

qint64 readInteger(const QJsonValue& value, const GuardDecodingContext& at)
{
    if (!value.isDouble())
        mismatch("Int", value, at);
    // toInteger() answers its default when the number is no whole 64-bit value: two defaults tell.
    const qint64 first = value.toInteger(1);
    // For 3.5 the two calls answer 1 and 2, which differ, so it is refused. A real 1 answers 1
    // both times and passes, which a single default could not tell from a failure.
    if (first != value.toInteger(2))
        fail(Kind::dataCorrupted, at,
             QStringLiteral("Parsed JSON number <%1> does not fit in Int.").arg(numberText(value)));
    return first;
}

qint32 readInt32(const QJsonValue& value, const GuardDecodingContext& at)
{
    if (!value.isDouble())
        mismatch("Int32", value, at);
    const qint64 first = value.toInteger(1);
    // The whole-number test comes first, since a default of 1 would pass the range test.
    // 2147483648 is whole but one above the maximum, so it is refused and the cast below loses
    // nothing.
    if (first != value.toInteger(2) || first < std::numeric_limits<qint32>::min() ||
        first > std::numeric_limits<qint32>::max())
        fail(Kind::dataCorrupted, at,
             QStringLiteral("Parsed JSON number <%1> does not fit in Int32.").arg(numberText(value)));
    return qint32(first);
}

quint32 readUInt32(const QJsonValue& value, const GuardDecodingContext& at)
{
    if (!value.isDouble())
        mismatch("UInt32", value, at);
    const qint64 first = value.toInteger(1);
    // The limit is widened to a signed 64-bit value so that the comparison stays signed; -1 is
    // refused and 4294967295 is accepted.
    if (first != value.toInteger(2) || first < 0 || first > qint64(std::numeric_limits<quint32>::max()))
        fail(Kind::dataCorrupted, at,
             QStringLiteral("Parsed JSON number <%1> does not fit in UInt32.").arg(numberText(value)));
    return quint32(first);
}

double readNumber(const QJsonValue& value, const GuardDecodingContext& at)
{
    if (!value.isDouble())
        mismatch("Double", value, at);
    return value.toDouble();
}

QDateTime readDate(const QJsonValue& value, const GuardDecodingContext& at)
{
    // The date form is fixed by the context and not guessed from the value: a number in an ISO
    // 8601 document is a type mismatch, and so is a string in a numeric one.
    if (at.dateForm == platform::JsonDateForm::iso8601) {
        const QString text = readString(value, at);
        if (auto date = parseInternetDateTime(text))
            return *date;
        fail(Kind::dataCorrupted, at, QStringLiteral("Expected date string to be ISO8601-formatted."));
    }
    const double seconds = readNumber(value, at);
    // The negated `<=` also refuses a NaN, for which every comparison is false. The limit itself
    // is allowed, and testing it first means the conversion below sees only numbers in range.
    if (!(std::fabs(seconds) <= maximumDateSeconds))
        fail(Kind::dataCorrupted, at, QStringLiteral("Date is out of the supported range."));
    if (auto date = platform::JsonWriter::readDate(value, at.dateForm))
        return *date;
    fail(Kind::dataCorrupted, at, QStringLiteral("Date is out of the supported range."));
}

QUuid readUuid(const QJsonValue& value, const GuardDecodingContext& at)
{
    // A value that is no string throws `typeMismatch` inside `readString`; a string of the wrong
    // shape falls through to `dataCorrupted`. `readUrl` works the same way.
    if (auto uuid = parseUuid(readString(value, at)))
        return *uuid;
    fail(Kind::dataCorrupted, at, QStringLiteral("Attempted to decode UUID from invalid UUID string."));
}

QUrl readUrl(const QJsonValue& value, const GuardDecodingContext& at)
{
    if (auto url = parseUrl(readString(value, at)))
        return *url;
    fail(Kind::dataCorrupted, at, QStringLiteral("Invalid URL string."));
}

QJsonArray readArray(const QJsonValue& value, const GuardDecodingContext& at)
{
    if (!value.isArray())
        mismatch("Array", value, at);
    return value.toArray();
}

QStringList readStringArray(const QJsonValue& value, const GuardDecodingContext& at)
{
    const QJsonArray array = readArray(value, at);
    QStringList texts;
    texts.reserve(array.size());
    // Each element gets its own context, so a bad third entry under "a.b" is reported at "a.b[2]".
    // One bad element fails the whole list.
    for (qsizetype i = 0; i < array.size(); ++i)
        texts.append(readString(array.at(i), at.element(i)));
    return texts;
}

QMap<QString, QString> readStringMap(const QJsonValue& value, const GuardDecodingContext& at)
{
    if (!value.isObject())
        mismatch("Dictionary<String, String>", value, at);
    const QJsonObject object = value.toObject();
    QMap<QString, QString> map;
    // A null member is refused like any other value that is not a string, and the error path ends
    // in its key.
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        map.insert(it.key(), readString(it.value(), at.member(it.key())));
    return map;
}

} // namespace zelvix::GuardJson
