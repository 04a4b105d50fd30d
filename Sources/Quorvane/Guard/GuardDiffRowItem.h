#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One row of the baseline comparison as it draws (`GuardScanPresenter::diffRows`).
struct GuardDiffRowItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardDiffRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString marker MEMBER marker CONSTANT)
    Q_PROPERTY(QColor markerColor MEMBER markerColor CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QColor nameColor MEMBER nameColor CONSTANT)
    Q_PROPERTY(QString trailingText MEMBER trailingText CONSTANT)

public:
    QString id;
    QString marker;
    QColor markerColor;
    QString name;
    QColor nameColor;
    QString trailingText;

    friend bool operator==(const GuardDiffRowItem&, const GuardDiffRowItem&) = default;
};

} // namespace zelvix
