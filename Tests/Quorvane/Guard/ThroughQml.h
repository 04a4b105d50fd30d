#pragma once

#include <QVariant>

namespace zelvix::test {

/// A value as QML hands it back to a presenter: held in a QVariant and taken out again.
template <typename Value> Value throughQml(const Value& value)
{
    return QVariant::fromValue(value).template value<Value>();
}

} // namespace zelvix::test
