#pragma once

#include <QMetaType>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// A figure a sample may lack, as QML reads it: `available` says whether there is one, and
/// `value` is the figure (0 without one). Byte counts are exact up to 2^53.
struct OptionalNumber
{
    Q_GADGET
    QML_VALUE_TYPE(optionalNumber)
    Q_PROPERTY(bool available MEMBER available CONSTANT)
    Q_PROPERTY(double value MEMBER value CONSTANT)

public:
    OptionalNumber() = default;
    template <typename T> explicit OptionalNumber(const std::optional<T>& figure)
        : available(figure.has_value()), value(figure ? double(*figure) : 0.0)
    {
    }

    bool available = false;
    double value = 0;

    friend bool operator==(const OptionalNumber&, const OptionalNumber&) = default;
};

} // namespace zelvix
