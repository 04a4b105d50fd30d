#include "texts/LocalizedKey.h"

#include "texts/LocalizedKeyTable.h"

#include <algorithm>

namespace zelvix::LocalizedKeys {

int indexOf(LocalizedKey key)
{
    const std::span<const KeyTableEntry> entries = keysById();
    const auto it = std::lower_bound(entries.begin(), entries.end(), key.id(),
                                     [](const KeyTableEntry& entry, std::uint64_t id) { return entry.id < id; });
    if (it == entries.end() || it->id != key.id())
        return -1;
    return it->index;
}

LocalizedKey at(int index)
{
    return LocalizedKey::named(keyNames()[std::size_t(index)]);
}

QString rawValue(LocalizedKey key)
{
    const int index = indexOf(key);
    if (index < 0)
        return QString();
    const std::string_view name = keyNames()[std::size_t(index)];
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

std::optional<LocalizedKey> fromRawValue(const QString& raw)
{
    const QByteArray name = raw.toLatin1();
    // A name outside Latin-1 names no key; toLatin1 would have made it another one.
    if (name.isEmpty() || QString::fromLatin1(name) != raw)
        return std::nullopt;
    const std::string_view wanted(name.constData(), std::size_t(name.size()));
    const LocalizedKey key = LocalizedKey::named(wanted);
    // The digest finds the line; the name itself decides, so a stray name sharing a digest is none.
    const int index = indexOf(key);
    if (index < 0 || keyNames()[std::size_t(index)] != wanted)
        return std::nullopt;
    return key;
}

} // namespace zelvix::LocalizedKeys
