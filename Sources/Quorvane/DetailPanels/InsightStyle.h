#pragma once

#include <QColor>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// How an insight card of one level looks: the colour of its value and whether it carries the
/// red glow in its top-trailing corner.
struct InsightStyle
{
    Q_GADGET
    QML_VALUE_TYPE(insightStyle)
    Q_PROPERTY(QColor valueColor MEMBER valueColor CONSTANT)
    Q_PROPERTY(bool glow MEMBER glow CONSTANT)

public:
    QColor valueColor;
    bool glow = false;

    friend bool operator==(const InsightStyle&, const InsightStyle&) = default;
};

} // namespace zelvix
