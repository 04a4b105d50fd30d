#pragma once

#include <cstdint>

namespace zelvix {

/// `LocalizedKey` without its cases, for headers that only carry keys. Headers read by moc
/// must include this one rather than LocalizedKey.h: the cases come from a generated file,
/// and moc depending on it would make the build depend on itself.
enum class LocalizedKey : std::uint16_t;

} // namespace zelvix
