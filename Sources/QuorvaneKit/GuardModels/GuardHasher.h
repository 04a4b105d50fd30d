#pragma once

#include <QDateTime>
#include <QHashFunctions>
#include <QList>
#include <QMap>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>
#include <type_traits>

namespace zelvix {

/// Folds the fields of a security-model record into one hash, in the order added, so that
/// equal records hash equally: optionals add whether they hold a value, lists their length
/// before their elements, maps their members in key order.
class GuardHasher
{
public:
    explicit GuardHasher(size_t seed) : m_hash(seed) {}

    template <class T> GuardHasher& add(const T& value)
    {
        using ::qHash;
        if constexpr (std::is_enum_v<T>)
            mix(size_t(std::underlying_type_t<T>(value)));
        else
            mix(qHash(value, 0));
        return *this;
    }

    template <class T> GuardHasher& add(const std::optional<T>& value)
    {
        mix(value.has_value() ? 1 : 0);
        if (value)
            add(*value);
        return *this;
    }

    template <class T> GuardHasher& add(const QList<T>& values)
    {
        mix(size_t(values.size()));
        for (const T& value : values)
            add(value);
        return *this;
    }

    GuardHasher& add(const QMap<QString, QString>& map)
    {
        mix(size_t(map.size()));
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            add(it.key()).add(it.value());
        return *this;
    }

    size_t result() const { return m_hash; }

private:
    void mix(size_t value)
    {
        m_hash ^= value + size_t(0x9e3779b97f4a7c15ULL) + (m_hash << 6) + (m_hash >> 2);
    }

    size_t m_hash;
};

} // namespace zelvix
