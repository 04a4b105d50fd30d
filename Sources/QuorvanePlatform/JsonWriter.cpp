#include "JsonWriter.h"

#include <QJsonValue>
#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace zelvix::platform {
namespace {

void appendString(QByteArray& out, const QString& text, bool escapeSlashes)
{
    out.append('"');
    const QByteArray utf8 = text.toUtf8();
    for (unsigned char c : utf8) {
        switch (c) {
        case '"': out.append("\\\""); break;
        case '\\': out.append("\\\\"); break;
        case '/':
            if (escapeSlashes)
                out.append("\\/");
            else
                out.append('/');
            break;
        case '\b': out.append("\\b"); break;
        case '\f': out.append("\\f"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(c));
                out.append(buf);
            } else {
                out.append(char(c));
            }
        }
    }
    out.append('"');
}

void appendReal(QByteArray& out, double v)
{
    if (!std::isfinite(v)) {
        // JSON has no form for these; a stored file must stay readable.
        out.append("0");
        return;
    }
    if (v == std::trunc(v) && std::fabs(v) < 1e15) {
        char buf[32];
        auto res = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
        out.append(buf, int(res.ptr - buf));
        return;
    }
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, int(res.ptr - buf));
}

void newline(QByteArray& out, int depth)
{
    out.append('\n');
    out.append(QByteArray(depth * 2, ' '));
}

void appendValue(QByteArray& out, const JsonValue& value, const JsonWriter::Options& o, int depth)
{
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, JsonValue::Null>) {
                out.append("null");
            } else if constexpr (std::is_same_v<T, bool>) {
                out.append(v ? "true" : "false");
            } else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::uint64_t>) {
                char buf[32];
                auto res = std::to_chars(buf, buf + sizeof buf, v);
                out.append(buf, int(res.ptr - buf));
            } else if constexpr (std::is_same_v<T, double>) {
                appendReal(out, v);
            } else if constexpr (std::is_same_v<T, QString>) {
                appendString(out, v, !o.withoutEscapingSlashes);
            } else if constexpr (std::is_same_v<T, JsonArray>) {
                out.append('[');
                for (size_t i = 0; i < v.size(); ++i) {
                    if (i)
                        out.append(',');
                    if (o.prettyPrinted)
                        newline(out, depth + 1);
                    appendValue(out, v[i], o, depth + 1);
                }
                if (o.prettyPrinted && !v.empty())
                    newline(out, depth);
                out.append(']');
            } else if constexpr (std::is_same_v<T, JsonObject>) {
                std::vector<const std::pair<QString, JsonValue>*> members;
                members.reserve(v.size());
                for (const auto& m : v)
                    members.push_back(&m);
                if (o.sortedKeys)
                    std::stable_sort(members.begin(), members.end(),
                                     [](auto* a, auto* b) { return a->first < b->first; });
                out.append('{');
                for (size_t i = 0; i < members.size(); ++i) {
                    if (i)
                        out.append(',');
                    if (o.prettyPrinted)
                        newline(out, depth + 1);
                    appendString(out, members[i]->first, !o.withoutEscapingSlashes);
                    out.append(o.prettyPrinted ? " : " : ":");
                    appendValue(out, members[i]->second, o, depth + 1);
                }
                if (o.prettyPrinted && !members.empty())
                    newline(out, depth);
                out.append('}');
            }
        },
        value.storage());
}

} // namespace

QByteArray JsonWriter::write(const JsonValue& value)
{
    return write(value, Options{});
}

QByteArray JsonWriter::write(const JsonValue& value, const Options& options)
{
    QByteArray out;
    appendValue(out, value, options, 0);
    return out;
}

JsonValue JsonWriter::date(const QDateTime& dateTime, JsonDateForm form)
{
    if (form == JsonDateForm::iso8601)
        return dateTime.toUTC().toString(Qt::ISODate);
    const double seconds = double(dateTime.toMSecsSinceEpoch()) / 1000.0 - referenceDateOffset;
    return seconds;
}

std::optional<QDateTime> JsonWriter::readDate(const QJsonValue& value, JsonDateForm form)
{
    if (form == JsonDateForm::iso8601) {
        if (!value.isString())
            return std::nullopt;
        // Only the form we write: whole seconds in UTC with a "Z".
        static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}Z$"));
        const QString text = value.toString();
        if (!form.match(text).hasMatch())
            return std::nullopt;
        QDateTime parsed = QDateTime::fromString(text, Qt::ISODate);
        if (!parsed.isValid())
            return std::nullopt;
        return parsed.toUTC();
    }
    if (!value.isDouble())
        return std::nullopt;
    // Beyond a few thousand years no real date lies; refusing keeps the cast defined.
    constexpr double maxSeconds = 1e11;
    const double seconds = value.toDouble();
    if (!std::isfinite(seconds) || std::fabs(seconds) > maxSeconds)
        return std::nullopt;
    const double ms = std::round((seconds + referenceDateOffset) * 1000.0);
    return QDateTime::fromMSecsSinceEpoch(qint64(ms), Qt::UTC);
}

} // namespace zelvix::platform
