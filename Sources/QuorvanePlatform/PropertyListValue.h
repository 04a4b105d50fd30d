#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace zelvix::platform {

class PropertyListDictionary;

/// One value of a property list: a flag, an integer, a real, a text, a date, bytes, a list,
/// a dictionary, or an archiver's object reference (UID). Immutable and cheap to copy
/// (shared); safe to read from any number of threads.
///
/// The typed readers answer only for their own type: an integer is not a flag, a real is
/// not an integer, a text is not a date. Another type counts as absent, as the readers of
/// launchd jobs, bundles and tool outputs expect. They answer copies: name a list before
/// looping over it (`for (x : *value.toArray())` would loop over a destroyed temporary).
class PropertyListValue
{
public:
    enum class Type { boolean, integer, real, string, date, data, array, dictionary, uid };

    /// An empty dictionary.
    PropertyListValue();

    static PropertyListValue boolean(bool value);
    static PropertyListValue integer(std::int64_t value);
    /// An integer above the signed range (binary property lists keep such values unsigned).
    static PropertyListValue unsignedInteger(std::uint64_t value);
    static PropertyListValue real(double value);
    static PropertyListValue string(QString value);
    static PropertyListValue date(QDateTime value);
    static PropertyListValue data(QByteArray value);
    static PropertyListValue array(QList<PropertyListValue> values);
    static PropertyListValue dictionary(PropertyListDictionary entries);
    static PropertyListValue uid(std::uint64_t value);

    Type type() const;

    std::optional<bool> toBool() const;
    /// Absent for an integer above the signed 64-bit range.
    std::optional<std::int64_t> toInteger() const;
    /// Absent for a negative integer.
    std::optional<std::uint64_t> toUnsignedInteger() const;
    std::optional<double> toReal() const;
    std::optional<QString> toString() const;
    /// In UTC.
    std::optional<QDateTime> toDate() const;
    std::optional<QByteArray> toData() const;
    std::optional<QList<PropertyListValue>> toArray() const;
    /// A list whose every element is a text; absent when one is not.
    std::optional<QStringList> toStringArray() const;
    std::optional<PropertyListDictionary> toDictionary() const;
    std::optional<std::uint64_t> toUid() const;

    /// The one default description of any value, for records that keep a value whatever
    /// its type ("RunAtLoad", entitlements). A text is itself; a flag "1" or "0"; integers
    /// and reals in decimal (shortest exact form); a date "2025-03-07 14:22:00 +0000";
    /// bytes "<0badcafe 01>"; a list "(\n    a,\n    b\n)" and a dictionary
    /// "{\n    key = value;\n}" (keys in order), nested ones indented by four spaces more,
    /// texts inside them quoted unless made of letters, digits and "_" only ("/bin/sh" is
    /// quoted, RunAtLoad is not). Locale-independent.
    QString description() const;

    bool operator==(const PropertyListValue& other) const;

private:
    struct Storage;
    explicit PropertyListValue(std::shared_ptr<const Storage> storage);

    std::shared_ptr<const Storage> m_storage;
};

/// A dictionary of a property list: text keys, each key once (a repeated key keeps its last
/// value), in key order. Immutable and cheap to copy.
class PropertyListDictionary
{
public:
    PropertyListDictionary() = default;
    explicit PropertyListDictionary(QMap<QString, PropertyListValue> entries) : m_entries(std::move(entries))
    {
    }

    bool isEmpty() const { return m_entries.isEmpty(); }
    qsizetype size() const { return m_entries.size(); }
    QStringList keys() const { return m_entries.keys(); }
    bool contains(const QString& key) const { return m_entries.contains(key); }
    const QMap<QString, PropertyListValue>& entries() const { return m_entries; }

    /// The value under `key`, whatever its type.
    std::optional<PropertyListValue> value(const QString& key) const;

    // The value under `key` when it has the type asked for; absent otherwise.
    std::optional<bool> boolean(const QString& key) const;
    std::optional<std::int64_t> integer(const QString& key) const;
    std::optional<std::uint64_t> unsignedInteger(const QString& key) const;
    std::optional<double> real(const QString& key) const;
    std::optional<QString> string(const QString& key) const;
    std::optional<QDateTime> date(const QString& key) const;
    std::optional<QByteArray> data(const QString& key) const;
    std::optional<QList<PropertyListValue>> array(const QString& key) const;
    std::optional<QStringList> stringArray(const QString& key) const;
    std::optional<PropertyListDictionary> dictionary(const QString& key) const;

    bool operator==(const PropertyListDictionary& other) const { return m_entries == other.m_entries; }

private:
    QMap<QString, PropertyListValue> m_entries;
};

} // namespace zelvix::platform
