#include "UserDefaults.h"

#include "PropertyList.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMutexLocker>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimeZone>

#include <plist/plist.h>

#include <cmath>

namespace zelvix::platform {
namespace {

// Property-list dates count from 2001-01-01 UTC.
constexpr qint64 kReferenceEpochSeconds = 978307200;

QVariantMap toVariantMap(const PropertyListDictionary& dictionary);

QVariant toVariant(const PropertyListValue& value)
{
    switch (value.type()) {
    case PropertyListValue::Type::boolean:
        return QVariant(*value.toBool());
    case PropertyListValue::Type::integer:
        // Kept signed, as they are written; a value above that range wraps, as it always did.
        if (const auto integer = value.toInteger())
            return QVariant(qint64(*integer));
        return QVariant(qint64(*value.toUnsignedInteger()));
    case PropertyListValue::Type::real:
        return QVariant(*value.toReal());
    case PropertyListValue::Type::string:
        return QVariant(*value.toString());
    case PropertyListValue::Type::date:
        return QVariant(*value.toDate());
    case PropertyListValue::Type::data:
        return QVariant(*value.toData());
    case PropertyListValue::Type::array: {
        QVariantList list;
        const QList<PropertyListValue> items = *value.toArray();
        for (const PropertyListValue& item : items) {
            QVariant converted = toVariant(item);
            if (converted.isValid())
                list.append(converted);
        }
        return QVariant(list);
    }
    case PropertyListValue::Type::dictionary:
        return QVariant(toVariantMap(*value.toDictionary()));
    case PropertyListValue::Type::uid:
        return {};
    }
    return {};
}

QVariantMap toVariantMap(const PropertyListDictionary& dictionary)
{
    QVariantMap map;
    for (auto it = dictionary.entries().cbegin(); it != dictionary.entries().cend(); ++it) {
        QVariant converted = toVariant(it.value());
        if (converted.isValid())
            map.insert(it.key(), converted);
    }
    return map;
}

plist_t toPlist(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return plist_new_bool(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        return plist_new_uint(uint64_t(value.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return plist_new_real(value.toDouble());
    case QMetaType::QString:
        return plist_new_string(value.toString().toUtf8().constData());
    case QMetaType::QDateTime: {
        const qint64 ms = value.toDateTime().toMSecsSinceEpoch() - kReferenceEpochSeconds * 1000;
        const qint64 sec = qint64(std::floor(double(ms) / 1000.0));
        return plist_new_date(int32_t(sec), int32_t((ms - sec * 1000) * 1000));
    }
    case QMetaType::QByteArray: {
        const QByteArray data = value.toByteArray();
        return plist_new_data(data.constData(), uint64_t(data.size()));
    }
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        plist_t array = plist_new_array();
        for (const QVariant& item : value.toList())
            if (plist_t child = toPlist(item))
                plist_array_append_item(array, child);
        return array;
    }
    case QMetaType::QVariantMap: {
        plist_t dict = plist_new_dict();
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            if (plist_t child = toPlist(it.value()))
                plist_dict_set_item(dict, it.key().toUtf8().constData(), child);
        return dict;
    }
    default:
        return nullptr;
    }
}

// Foundation writes integral numbers without a fraction and reals in their shortest form.
QString numberAsText(const QVariant& v)
{
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    return QString::number(v.toLongLong());
}

} // namespace

bool UserDefaults::isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

UserDefaults& UserDefaults::standard()
{
    static UserDefaults instance(QStringLiteral("com.zelvix.app"));
    return instance;
}

QString UserDefaults::defaultFilePath(const QString& domain)
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/zelvix/") + domain + QStringLiteral(".plist");
}

struct UserDefaults::Values
{
    QVariantMap map;
};

UserDefaults::UserDefaults(const QString& domain, const QString& filePath)
    : m_domain(domain), m_filePath(filePath.isEmpty() ? defaultFilePath(domain) : filePath),
      m_values(std::make_unique<Values>())
{
    load();
}

UserDefaults::~UserDefaults() = default;

void UserDefaults::load()
{
    // Absent, unreadable or damaged: an empty domain; the next write replaces it.
    const PropertyListFile file = PropertyList::readFile(m_filePath, 64 * 1024 * 1024);
    if (const auto values = file.dictionary())
        m_values->map = toVariantMap(*values);
}

void UserDefaults::save()
{
    plist_t root = toPlist(QVariant(m_values->map));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    plist_free(root);
    if (!xml)
        return;

    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QSaveFile file(m_filePath);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(xml, length);
        file.commit();
    }
    plist_to_xml_free(xml);
}

QVariant UserDefaults::object(const QString& key) const
{
    QMutexLocker lock(&m_mutex);
    return m_values->map.value(key);
}

bool UserDefaults::contains(const QString& key) const
{
    QMutexLocker lock(&m_mutex);
    return m_values->map.contains(key);
}

void UserDefaults::set(const QString& key, const QVariant& value)
{
    QMutexLocker lock(&m_mutex);
    if (!value.isValid())
        m_values->map.remove(key);
    else if (value.typeId() == QMetaType::QStringList)
        m_values->map.insert(key, QVariant(QVariantList(value.toList())));
    else
        m_values->map.insert(key, value);
    save();
}

void UserDefaults::remove(const QString& key)
{
    set(key, QVariant());
}

std::optional<QString> UserDefaults::string(const QString& key) const
{
    const QVariant v = object(key);
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    if (isNumber(v))
        return numberAsText(v);
    return std::nullopt;
}

std::optional<QStringList> UserDefaults::stringArray(const QString& key) const
{
    const QVariant v = object(key);
    if (v.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QStringList result;
    for (const QVariant& item : v.toList()) {
        if (item.typeId() != QMetaType::QString)
            return std::nullopt;
        result.append(item.toString());
    }
    return result;
}

bool UserDefaults::boolean(const QString& key) const
{
    const QVariant v = object(key);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isNumber(v))
        return v.toDouble() != 0.0;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0 ||
            s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        bool ok = false;
        const long long n = s.toLongLong(&ok);
        return ok && n != 0;
    }
    return false;
}

double UserDefaults::real(const QString& key) const
{
    const QVariant v = object(key);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1.0 : 0.0;
    if (isNumber(v))
        return v.toDouble();
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double n = v.toString().trimmed().toDouble(&ok);
        return ok && std::isfinite(n) ? n : 0.0;
    }
    return 0.0;
}

qint64 UserDefaults::integer(const QString& key) const
{
    const QVariant v = object(key);
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 whole = v.toString().trimmed().toLongLong(&ok);
        if (ok)
            return whole;
    }
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float ||
        v.typeId() == QMetaType::QString) {
        const double n = std::trunc(real(key));
        // Out of range reals would be undefined as integers; they count as unreadable.
        return std::fabs(n) < 9.2e18 ? qint64(n) : 0;
    }
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    if (isNumber(v))
        return v.toLongLong();
    return 0;
}

QStringList UserDefaults::keys() const
{
    QMutexLocker lock(&m_mutex);
    return m_values->map.keys();
}

} // namespace zelvix::platform
