#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zelvix {

/// One text of the main interface, written `"quitApp"_key`: the key's name from
/// Resources/Localization/keys.txt, carried as a 64-bit FNV-1a digest of that name made while
/// compiling. No source depends on the key list itself, so a new key recompiles only the lookup
/// built from it (LocalizedKeys); that a literal names a line of keys.txt is checked by
/// scripts/lib/text_keys.py, and the lookup's build fails when two names share a digest.
/// A default key names no line.
class LocalizedKey
{
public:
    constexpr LocalizedKey() = default;

    /// The digest of a key name (FNV-1a, 64 bits, over its bytes).
    static constexpr std::uint64_t idOf(std::string_view name)
    {
        std::uint64_t hash = 0xcbf29ce484222325ULL;
        for (const char c : name) {
            hash ^= std::uint8_t(c);
            hash *= 0x100000001b3ULL;
        }
        return hash;
    }

    /// The key of `name`, without checking that keys.txt has it (the lookup's table, the tests
    /// of a name it lacks). Code names a key with the literal.
    static constexpr LocalizedKey named(std::string_view name) { return LocalizedKey(idOf(name)); }

    constexpr std::uint64_t id() const { return m_id; }

    friend constexpr bool operator==(LocalizedKey, LocalizedKey) = default;

private:
    constexpr explicit LocalizedKey(std::uint64_t id) : m_id(id) {}

    std::uint64_t m_id = 0;
};

/// `"quitApp"_key`: the key named quitApp.
consteval LocalizedKey operator""_key(const char* name, std::size_t length)
{
    return LocalizedKey::named(std::string_view(name, length));
}

namespace LocalizedKeys {
/// How many keys there are (the lines of keys.txt).
extern const int count;

/// The key's place in keys.txt (0 for its first line), or -1 when no line names it.
int indexOf(LocalizedKey key);
/// The key of line `index` of keys.txt (0 ≤ index < count).
LocalizedKey at(int index);
/// The key's name; empty when no line names it.
QString rawValue(LocalizedKey key);
/// The key whose name equals `raw` exactly, or nothing.
std::optional<LocalizedKey> fromRawValue(const QString& raw);
} // namespace LocalizedKeys

} // namespace zelvix
