# Writes LocalizedKeyTable.cpp, the key lookup: every name of KEYS_FILE in file order, and the
# keys ordered by digest, computed while compiling with the digest the `_key` literal uses (so
# the two cannot disagree). Its compilation fails when two names share a digest (the static
# assertion gives the line of the second) or a name has the digest of "no key".
include("${CMAKE_CURRENT_LIST_DIR}/LocalizationKeys.cmake")
zelvix_read_localization_keys("${KEYS_FILE}" keys)
list(LENGTH keys count)
set(names "")
foreach(key IN LISTS keys)
  string(APPEND names "    \"${key}\",\n")
endforeach()
set(content "// Generated from Resources/Localization/keys.txt by GenerateLocalizedKeyTable.cmake; do not edit.
#include \"texts/LocalizedKeyTable.h\"

#include <algorithm>
#include <array>

namespace zelvix::LocalizedKeys {
namespace {

constexpr std::array<std::string_view, ${count}> names = {
${names}};

constexpr std::array<KeyTableEntry, ${count}> byId = [] {
    std::array<KeyTableEntry, ${count}> entries{};
    for (std::size_t i = 0; i < names.size(); ++i)
        entries[i] = {LocalizedKey::idOf(names[i]), std::uint16_t(i)};
    std::sort(entries.begin(), entries.end(),
              [](const KeyTableEntry& a, const KeyTableEntry& b) { return a.id < b.id; });
    return entries;
}();

// The 0-based line of a key whose digest an earlier line has (or that is the default key's),
// or -1.
constexpr int firstSharedDigest = [] {
    int line = -1;
    for (std::size_t i = 0; i < byId.size(); ++i) {
        const bool shared = byId[i].id == LocalizedKey().id() || (i > 0 && byId[i - 1].id == byId[i].id);
        if (shared && (line < 0 || byId[i].index < line))
            line = byId[i].index;
    }
    return line;
}();
static_assert(firstSharedDigest == -1, \"two names of keys.txt share a digest: rename one\");

} // namespace

const int count = ${count};

std::span<const std::string_view> keyNames()
{
    return names;
}

std::span<const KeyTableEntry> keysById()
{
    return byId;
}

} // namespace zelvix::LocalizedKeys
")
zelvix_write_if_changed("${OUTPUT}" "${content}")
