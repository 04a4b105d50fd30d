#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

namespace zelvix::platform {

/// A user-defaults domain: typed values (bool, integer, real, string, date, data,
/// array, dictionary) kept as an XML property list at
/// `$XDG_CONFIG_HOME/zelvix/<domain>.plist` and written atomically on every change.
///
/// Values are QVariants of these types: bool, qint64, double, QString, QDateTime,
/// QByteArray, a list and a dictionary of these. Typed lookups follow Foundation's rules.
/// Thread-safe: every member takes the domain's lock.
class UserDefaults
{
public:
    /// The application's own domain, "com.zelvix.app", at the default location.
    static UserDefaults& standard();

    /// A domain stored at `filePath`; an empty path gives the default location of `domain`.
    explicit UserDefaults(const QString& domain, const QString& filePath = {});
    ~UserDefaults();

    QString domain() const { return m_domain; }
    QString filePath() const { return m_filePath; }

    /// The stored object with its own type, or an invalid QVariant when the key is absent.
    QVariant object(const QString& key) const;
    bool contains(const QString& key) const;

    /// Stores `value` and writes the file. An invalid QVariant removes the key.
    void set(const QString& key, const QVariant& value);
    void remove(const QString& key);

    /// A string, or a number written as text; nothing for any other type.
    std::optional<QString> string(const QString& key) const;
    /// An array whose every element is a string; nothing otherwise.
    std::optional<QStringList> stringArray(const QString& key) const;
    /// Foundation's boolean lookup: a bool, a non-zero number, or a string such as
    /// "YES", "true" or "1"; false when absent or unreadable.
    bool boolean(const QString& key) const;
    /// Foundation's number lookups: a stored number (a flag counts 1 or 0), or a text that
    /// reads as a number in C notation, surrounding blanks ignored; 0 when absent or unreadable.
    /// `integer` drops a fraction towards zero.
    double real(const QString& key) const;
    qint64 integer(const QString& key) const;

    /// Every stored key, in order.
    QStringList keys() const;

    /// Whether a stored object is a number (an integer or a real), as typed lookups see it.
    static bool isNumber(const QVariant& value);

    /// The default file of a domain under the user's configuration folder.
    static QString defaultFilePath(const QString& domain);

private:
    void load();
    void save();

    QString m_domain;
    QString m_filePath;
    mutable QMutex m_mutex;
    /// The domain's dictionary, as the file holds it.
    struct Values;
    std::unique_ptr<Values> m_values;
};

} // namespace zelvix::platform
