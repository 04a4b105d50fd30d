/*
 * Compares the exact bytes written for objects, arrays, numbers and dates, and reads dates back in
 * both of their forms. The expected texts fix details such as member order, spacing and slash
 * escaping, so a change in formatting fails here even if the result is still valid JSON.
 */
#include "JsonWriter.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace zelvix::platform;

TEST(JsonWriterTest, KeepsMemberOrderAndEscapesLikeOurFiles)
{
    const JsonValue value = JsonObject{
        {QStringLiteral("text"), QStringLiteral("a/b \"q\" \\ ż\n")},
        {QStringLiteral("copiedAt"), 1.5},
        {QStringLiteral("count"), 3},
        {QStringLiteral("flags"), JsonArray{true, false, nullptr}},
    };
    // The members come out as they were given, not alphabetically. In the raw literal \n is two
    // characters, the escape itself, while ż stays as UTF-8.
    EXPECT_EQ(JsonWriter::write(value),
              QByteArray(R"({"text":"a\/b \"q\" \\ ż\n","copiedAt":1.5,"count":3,"flags":[true,false,null]})"));
}

TEST(JsonWriterTest, PrettySortedAndUnescapedOptions)
{
    // The keys are given as b, a, e, so only sorting can yield a, b, e. An empty array stays on
    // one line even in pretty form.
    const JsonValue value = JsonObject{{QStringLiteral("b"), JsonArray{1, 2}}, {QStringLiteral("a"), QStringLiteral("/x")},
                                       {QStringLiteral("e"), JsonArray{}}};
    JsonWriter::Options options;
    options.prettyPrinted = true;
    options.sortedKeys = true;
    options.withoutEscapingSlashes = true;
    EXPECT_EQ(JsonWriter::write(value, options), QByteArray("{\n  \"a\" : \"/x\",\n  \"b\" : [\n    1,\n    2\n  ],\n"
                                                            "  \"e\" : []\n}"));
}

TEST(JsonWriterTest, RealsUseShortestRoundTripForm)
{
    // Whole numbers lose their fraction, and 0.1 is written with the fewest digits that read back
    // as the same double, not as 0.10000000000000001.
    const std::pair<double, const char*> cases[] = {
        {1.0, "1"}, {0.5, "0.5"}, {-2.25, "-2.25"}, {0.1, "0.1"}, {150.0, "150"}, {788918400.123, "788918400.123"},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(JsonWriter::write(JsonValue(number)), QByteArray(text)) << number;
}

TEST(JsonWriterTest, DatesCountSecondsFromTwoThousandOne)
{
    const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    EXPECT_EQ(JsonWriter::write(JsonWriter::date(reference)), QByteArray("0"));
    // 86,400,500 milliseconds are one day and half a second: 86400.5 as a number, while the ISO
    // form drops the half second.
    const QDateTime later = reference.addMSecs(86400500);
    EXPECT_EQ(JsonWriter::write(JsonWriter::date(later)), QByteArray("86400.5"));
    EXPECT_EQ(JsonWriter::write(JsonWriter::date(later, JsonDateForm::iso8601)), QByteArray("\"2001-01-02T00:00:00Z\""));

    const auto doc = QJsonDocument::fromJson(R"({"d":86400.5,"s":"x"})");
    EXPECT_EQ(JsonWriter::readDate(doc.object().value(QStringLiteral("d"))), later);
    // The default form takes a number, so a string gives no date.
    EXPECT_FALSE(JsonWriter::readDate(doc.object().value(QStringLiteral("s"))).has_value());

    // Refused are a number far beyond the range of a date, an ISO text with fractional seconds and
    // one without a time zone.
    const auto bad = QJsonDocument::fromJson(R"({"huge":1e300,"frac":"2001-01-02T00:00:00.5Z","local":"2001-01-02T00:00:00"})");
    EXPECT_FALSE(JsonWriter::readDate(bad.object().value(QStringLiteral("huge"))).has_value());
    EXPECT_FALSE(JsonWriter::readDate(bad.object().value(QStringLiteral("frac")), JsonDateForm::iso8601).has_value());
    EXPECT_FALSE(JsonWriter::readDate(bad.object().value(QStringLiteral("local")), JsonDateForm::iso8601).has_value());
    EXPECT_EQ(JsonWriter::readDate(QJsonValue(QStringLiteral("2001-01-02T00:00:00Z")), JsonDateForm::iso8601),
              reference.addDays(1));
}
