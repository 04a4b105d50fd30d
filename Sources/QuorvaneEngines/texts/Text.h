#pragma once

#include "texts/LocalizedKey.h"
#include "texts/TextFormatter.h"

#include <QLocale>

#include <type_traits>

namespace zelvix {

/// The text of `key` in the interface language chosen in the settings, read afresh
/// on every call. Without arguments the text is returned exactly as stored.
/// Safe from any thread.
QString t(LocalizedKey key);
QString t(LocalizedKey key, const std::vector<TextArgument>& arguments);

/// The locale of the interface language chosen in the settings, for dates a screen shows in
/// it. Safe from any thread.
QLocale interfaceLocale();

namespace detail {
template <typename A>
TextArgument toTextArgument(A&& value)
{
    using T = std::decay_t<A>;
    if constexpr (std::is_floating_point_v<T>)
        return double(value);
    else if constexpr (std::is_integral_v<T>)
        return std::int64_t(value);
    else
        return QString(std::forward<A>(value));
}
} // namespace detail

template <typename First, typename... Rest>
    requires(!std::is_same_v<std::decay_t<First>, std::vector<TextArgument>>)
QString t(LocalizedKey key, First&& first, Rest&&... rest)
{
    return t(key, std::vector<TextArgument>{detail::toTextArgument(std::forward<First>(first)),
                                            detail::toTextArgument(std::forward<Rest>(rest))...});
}

} // namespace zelvix
