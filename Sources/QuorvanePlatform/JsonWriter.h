#pragma once

#include "JsonValue.h"

#include <QByteArray>
#include <QDateTime>

#include <optional>

namespace zelvix::platform {

/// How a date is written in a JSON file.
enum class JsonDateForm {
    /// Seconds since 2001-01-01 00:00:00 UTC as a number (the default form of our files).
    referenceSeconds,
    /// ISO 8601 in UTC without fractions: "2024-05-01T12:00:00Z".
    iso8601,
};

/// Writes JSON byte for byte the way our stored files and peers expect it:
/// members in the order given, "/" escaped as "\/", non-ASCII kept as UTF-8,
/// integers in decimal and reals in their shortest round-trip form ("1", "0.5").
class JsonWriter
{
public:
    struct Options
    {
        /// Two-space indentation with " : " between key and value.
        bool prettyPrinted = false;
        /// Members sorted by key (code-unit order) instead of insertion order.
        bool sortedKeys = false;
        /// Leave "/" unescaped.
        bool withoutEscapingSlashes = false;
    };

    static QByteArray write(const JsonValue& value);
    static QByteArray write(const JsonValue& value, const Options& options);

    /// A date as a JSON value in the given form.
    static JsonValue date(const QDateTime& dateTime, JsonDateForm form = JsonDateForm::referenceSeconds);

    /// Reads a date written by `date()`; nothing when the value has the wrong form.
    static std::optional<QDateTime> readDate(const class QJsonValue& value,
                                             JsonDateForm form = JsonDateForm::referenceSeconds);

    /// Seconds between 1970-01-01 and 2001-01-01 (the reference date).
    static constexpr double referenceDateOffset = 978307200.0;
};

} // namespace zelvix::platform
