#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

namespace zelvix::platform {

class JsonValue;

/// An object whose members keep the order they were added in: files the app
/// shares with peers fix their key order, which a hash map would lose.
using JsonObject = std::vector<std::pair<QString, JsonValue>>;
using JsonArray = std::vector<JsonValue>;

/// One JSON value for the strict writer. Integers and reals stay apart so that a
/// count is written "3" and a real keeps its shortest round-trip form.
class JsonValue
{
public:
    struct Null {};

    JsonValue() : m_value(Null{}) {}
    JsonValue(std::nullptr_t) : m_value(Null{}) {}
    JsonValue(bool v) : m_value(v) {}
    JsonValue(int v) : m_value(std::int64_t(v)) {}
    JsonValue(unsigned v) : m_value(std::int64_t(v)) {}
    JsonValue(long v) : m_value(std::int64_t(v)) {}
    JsonValue(long long v) : m_value(std::int64_t(v)) {}
    JsonValue(unsigned long v) : m_value(std::uint64_t(v)) {}
    JsonValue(unsigned long long v) : m_value(std::uint64_t(v)) {}
    JsonValue(double v) : m_value(v) {}
    JsonValue(const char* v) : m_value(QString::fromUtf8(v)) {}
    JsonValue(QString v) : m_value(std::move(v)) {}
    JsonValue(JsonArray v) : m_value(std::move(v)) {}
    JsonValue(JsonObject v) : m_value(std::move(v)) {}

    bool isNull() const { return std::holds_alternative<Null>(m_value); }

    using Storage = std::variant<Null, bool, std::int64_t, std::uint64_t, double, QString, JsonArray, JsonObject>;
    const Storage& storage() const { return m_value; }

    friend bool operator==(const JsonValue& a, const JsonValue& b) { return a.m_value == b.m_value; }
    friend bool operator==(Null, Null) { return true; }

private:
    Storage m_value;
};

} // namespace zelvix::platform
