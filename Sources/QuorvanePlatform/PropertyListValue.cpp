#include "PropertyListValue.h"

#include "NumberFormat.h"

#include <variant>

namespace zelvix::platform {
namespace {

/// The bits of a 64-bit integer and whether they are read as signed and negative.
struct Integer
{
    std::uint64_t bits = 0;
    bool negative = false;

    bool operator==(const Integer&) const = default;
};

struct Uid
{
    std::uint64_t value = 0;

    bool operator==(const Uid&) const = default;
};

} // namespace

// The alternatives follow the order of `Type`.
struct PropertyListValue::Storage
{
    std::variant<bool, Integer, double, QString, QDateTime, QByteArray, QList<PropertyListValue>,
                 PropertyListDictionary, Uid>
        value;
};

namespace {

template <typename T> std::optional<T> alternative(const auto& variant)
{
    if (const T* value = std::get_if<T>(&variant))
        return *value;
    return std::nullopt;
}

// Texts of letters, digits and underscores stand bare inside lists and dictionaries; any
// other is quoted ("/bin/sh", "com.example.app").
bool isPlainText(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool plain =
            (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
        if (!plain)
            return false;
    }
    return true;
}

QString quotedIfNeeded(const QString& text)
{
    if (isPlainText(text))
        return text;
    QString quoted = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            quoted += QStringLiteral("\\\"");
            break;
        case u'\\':
            quoted += QStringLiteral("\\\\");
            break;
        case u'\n':
            quoted += QStringLiteral("\\n");
            break;
        case u'\t':
            quoted += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                quoted += QStringLiteral("\\U%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                quoted += c;
        }
    }
    return quoted + QLatin1Char('"');
}

QString bytesDescription(const QByteArray& bytes)
{
    QString text = QStringLiteral("<");
    const QByteArray hex = bytes.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 8) {
        if (i > 0)
            text += QLatin1Char(' ');
        text += QString::fromLatin1(hex.mid(i, 8));
    }
    return text + QLatin1Char('>');
}

void describe(const PropertyListValue& value, int indent, bool nested, QString& out);

void describeArray(const QList<PropertyListValue>& values, int indent, QString& out)
{
    const QString inner(indent + 4, QLatin1Char(' '));
    out += QStringLiteral("(\n");
    for (qsizetype i = 0; i < values.size(); ++i) {
        out += inner;
        describe(values[i], indent + 4, true, out);
        out += i + 1 < values.size() ? QStringLiteral(",\n") : QStringLiteral("\n");
    }
    out += QString(indent, QLatin1Char(' ')) + QLatin1Char(')');
}

void describeDictionary(const PropertyListDictionary& dictionary, int indent, QString& out)
{
    const QString inner(indent + 4, QLatin1Char(' '));
    out += QStringLiteral("{\n");
    for (auto it = dictionary.entries().cbegin(); it != dictionary.entries().cend(); ++it) {
        out += inner + quotedIfNeeded(it.key()) + QStringLiteral(" = ");
        describe(it.value(), indent + 4, true, out);
        out += QStringLiteral(";\n");
    }
    out += QString(indent, QLatin1Char(' ')) + QLatin1Char('}');
}

void describe(const PropertyListValue& value, int indent, bool nested, QString& out)
{
    switch (value.type()) {
    case PropertyListValue::Type::boolean:
        out += *value.toBool() ? QLatin1Char('1') : QLatin1Char('0');
        return;
    case PropertyListValue::Type::integer:
        if (const auto signedValue = value.toInteger())
            out += NumberFormat::integer(*signedValue);
        else
            out += QString::number(*value.toUnsignedInteger());
        return;
    case PropertyListValue::Type::real:
        out += NumberFormat::shortest(*value.toReal());
        return;
    case PropertyListValue::Type::string:
        out += nested ? quotedIfNeeded(*value.toString()) : *value.toString();
        return;
    case PropertyListValue::Type::date:
        out += value.toDate()->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" +0000");
        return;
    case PropertyListValue::Type::data:
        out += bytesDescription(*value.toData());
        return;
    case PropertyListValue::Type::array:
        describeArray(*value.toArray(), indent, out);
        return;
    case PropertyListValue::Type::dictionary:
        describeDictionary(*value.toDictionary(), indent, out);
        return;
    case PropertyListValue::Type::uid:
        out += QStringLiteral("<uid %1>").arg(*value.toUid());
        return;
    }
}

} // namespace

PropertyListValue::PropertyListValue()
    : m_storage(std::make_shared<const Storage>(Storage{PropertyListDictionary()}))
{
}

PropertyListValue::PropertyListValue(std::shared_ptr<const Storage> storage) : m_storage(std::move(storage))
{
}

PropertyListValue PropertyListValue::boolean(bool value)
{
    return PropertyListValue(std::make_shared<const Storage>(Storage{value}));
}

PropertyListValue PropertyListValue::integer(std::int64_t value)
{
    return PropertyListValue(
        std::make_shared<const Storage>(Storage{Integer{std::uint64_t(value), value < 0}}));
}

PropertyListValue PropertyListValue::unsignedInteger(std::uint64_t value)
{
    return PropertyListValue(std::make_shared<const Storage>(Storage{Integer{value, false}}));
}

PropertyListValue PropertyListValue::real(double value)
{
    return PropertyListValue(std::make_shared<const Storage>(Storage{value}));
}

PropertyListValue PropertyListValue::string(QString value)
{
    return PropertyListValue(std::make_shared<const Storage>(Storage{std::move(value)}));
}

PropertyListValue PropertyListValue::date(QDateTime value)
{
    return PropertyListValue(std::make_shared<const Storage>(Storage{value.toUTC()}));
}

PropertyListValue PropertyListValue::data(QByteArray value)
{
    return PropertyListValue(std::make_shared<const Storage>(Storage{std::move(value)}));
}

PropertyListValue PropertyListValue::array(QList<PropertyListValue> values)
{
    return PropertyListValue(std::make_shared<const Storage>(Storage{std::move(values)}));
}

PropertyListValue PropertyListValue::dictionary(PropertyListDictionary entries)
{
    return PropertyListValue(std::make_shared<const Storage>(Storage{std::move(entries)}));
}

PropertyListValue PropertyListValue::uid(std::uint64_t value)
{
    return PropertyListValue(std::make_shared<const Storage>(Storage{Uid{value}}));
}

PropertyListValue::Type PropertyListValue::type() const
{
    return Type(m_storage->value.index());
}

std::optional<bool> PropertyListValue::toBool() const
{
    return alternative<bool>(m_storage->value);
}

std::optional<std::int64_t> PropertyListValue::toInteger() const
{
    const auto integer = alternative<Integer>(m_storage->value);
    if (!integer || (!integer->negative && integer->bits > std::uint64_t(INT64_MAX)))
        return std::nullopt;
    return std::int64_t(integer->bits);
}

std::optional<std::uint64_t> PropertyListValue::toUnsignedInteger() const
{
    const auto integer = alternative<Integer>(m_storage->value);
    if (!integer || integer->negative)
        return std::nullopt;
    return integer->bits;
}

std::optional<double> PropertyListValue::toReal() const
{
    return alternative<double>(m_storage->value);
}

std::optional<QString> PropertyListValue::toString() const
{
    return alternative<QString>(m_storage->value);
}

std::optional<QDateTime> PropertyListValue::toDate() const
{
    return alternative<QDateTime>(m_storage->value);
}

std::optional<QByteArray> PropertyListValue::toData() const
{
    return alternative<QByteArray>(m_storage->value);
}

std::optional<QList<PropertyListValue>> PropertyListValue::toArray() const
{
    return alternative<QList<PropertyListValue>>(m_storage->value);
}

std::optional<QStringList> PropertyListValue::toStringArray() const
{
    const auto* values = std::get_if<QList<PropertyListValue>>(&m_storage->value);
    if (!values)
        return std::nullopt;
    QStringList texts;
    texts.reserve(values->size());
    for (const PropertyListValue& value : *values) {
        const auto text = value.toString();
        if (!text)
            return std::nullopt;
        texts.append(*text);
    }
    return texts;
}

std::optional<PropertyListDictionary> PropertyListValue::toDictionary() const
{
    return alternative<PropertyListDictionary>(m_storage->value);
}

std::optional<std::uint64_t> PropertyListValue::toUid() const
{
    const auto uid = alternative<Uid>(m_storage->value);
    return uid ? std::optional(uid->value) : std::nullopt;
}

QString PropertyListValue::description() const
{
    QString text;
    describe(*this, 0, false, text);
    return text;
}

bool PropertyListValue::operator==(const PropertyListValue& other) const
{
    return m_storage == other.m_storage || m_storage->value == other.m_storage->value;
}

std::optional<PropertyListValue> PropertyListDictionary::value(const QString& key) const
{
    const auto it = m_entries.constFind(key);
    if (it == m_entries.cend())
        return std::nullopt;
    return *it;
}

namespace {

template <typename Reader>
auto typedValue(const QMap<QString, PropertyListValue>& entries, const QString& key, Reader reader)
    -> decltype((std::declval<PropertyListValue>().*reader)())
{
    const auto it = entries.constFind(key);
    if (it == entries.cend())
        return std::nullopt;
    return ((*it).*reader)();
}

} // namespace

std::optional<bool> PropertyListDictionary::boolean(const QString& key) const
{
    return typedValue(m_entries, key, &PropertyListValue::toBool);
}

std::optional<std::int64_t> PropertyListDictionary::integer(const QString& key) const
{
    return typedValue(m_entries, key, &PropertyListValue::toInteger);
}

std::optional<std::uint64_t> PropertyListDictionary::unsignedInteger(const QString& key) const
{
    return typedValue(m_entries, key, &PropertyListValue::toUnsignedInteger);
}

std::optional<double> PropertyListDictionary::real(const QString& key) const
{
    return typedValue(m_entries, key, &PropertyListValue::toReal);
}

std::optional<QString> PropertyListDictionary::string(const QString& key) const
{
    return typedValue(m_entries, key, &PropertyListValue::toString);
}

std::optional<QDateTime> PropertyListDictionary::date(const QString& key) const
{
    return typedValue(m_entries, key, &PropertyListValue::toDate);
}

std::optional<QByteArray> PropertyListDictionary::data(const QString& key) const
{
    return typedValue(m_entries, key, &PropertyListValue::toData);
}

std::optional<QList<PropertyListValue>> PropertyListDictionary::array(const QString& key) const
{
    return typedValue(m_entries, key, &PropertyListValue::toArray);
}

std::optional<QStringList> PropertyListDictionary::stringArray(const QString& key) const
{
    return typedValue(m_entries, key, &PropertyListValue::toStringArray);
}

std::optional<PropertyListDictionary> PropertyListDictionary::dictionary(const QString& key) const
{
    return typedValue(m_entries, key, &PropertyListValue::toDictionary);
}

} // namespace zelvix::platform
