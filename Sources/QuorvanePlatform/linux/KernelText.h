#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zelvix::platform::KernelText {

/// Calls `each(line)` for every line of `text`, without copying any of it: the samplers read
/// their kernel files every few seconds for as long as the application runs.
template <typename Each> void forEachLine(std::string_view text, Each&& each)
{
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        each(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

inline bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

/// The next field of `text` separated by blanks, taken off its front; empty at the end.
inline std::string_view takeField(std::string_view& text)
{
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    std::size_t end = start;
    while (end < text.size() && !isBlank(text[end]))
        ++end;
    const std::string_view field = text.substr(start, end - start);
    text.remove_prefix(end);
    return field;
}

/// A whole field of decimal digits as an unsigned number; absent for anything else.
inline std::optional<std::uint64_t> unsignedNumber(std::string_view field)
{
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || error != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return value;
}

} // namespace zelvix::platform::KernelText
