#pragma once

#include <QVariant>

#include <optional>

namespace zelvix {

/// An optional value as the presenters hand it to QML: the value, or null when absent.
template <typename T> QVariant qmlNullable(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant::fromValue(nullptr);
}

} // namespace zelvix
