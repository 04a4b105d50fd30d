#include "texts/LocalizedKey.h"

#include <QHash>

#include <array>

namespace zelvix::LocalizedKeys {
namespace {

const std::array<const char*, count>& names()
{
    static const std::array<const char*, count> all = {
#define ZELVIX_LOCALIZED_KEY(name) #name,
#include "LocalizedKeys.inc"
#undef ZELVIX_LOCALIZED_KEY
    };
    return all;
}

} // namespace

QString rawValue(LocalizedKey key)
{
    return QString::fromLatin1(names()[size_t(key)]);
}

std::optional<LocalizedKey> fromRawValue(const QString& raw)
{
    static const QHash<QString, LocalizedKey> byName = [] {
        QHash<QString, LocalizedKey> map;
        for (int i = 0; i < count; ++i)
            map.insert(QString::fromLatin1(names()[size_t(i)]), LocalizedKey(i));
        return map;
    }();
    const auto it = byName.constFind(raw);
    if (it == byName.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace zelvix::LocalizedKeys
