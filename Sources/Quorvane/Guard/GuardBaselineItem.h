#pragma once

#include "SystemBaselineSnapshot.h"

#include <QMetaType>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// The saved persistence baseline as QML holds it, or none before one is taken.
class GuardBaselineItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardBaseline)
    Q_PROPERTY(bool isSet READ isSet)
    Q_PROPERTY(int itemCount READ itemCount)

public:
    GuardBaselineItem() = default;
    explicit GuardBaselineItem(std::optional<SystemBaselineSnapshot> baseline)
        : m_baseline(std::move(baseline))
    {
    }

    const std::optional<SystemBaselineSnapshot>& record() const { return m_baseline; }
    bool isSet() const { return m_baseline.has_value(); }
    /// 0 without a baseline.
    int itemCount() const { return m_baseline ? int(m_baseline->items.size()) : 0; }

    friend bool operator==(const GuardBaselineItem&, const GuardBaselineItem&) = default;

private:
    std::optional<SystemBaselineSnapshot> m_baseline;
};

} // namespace zelvix
