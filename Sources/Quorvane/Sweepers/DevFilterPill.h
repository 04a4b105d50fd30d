#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One filter pill of the developer-project sweeper.
struct DevFilterPill
{
    Q_GADGET
    QML_VALUE_TYPE(devFilterPill)
    Q_PROPERTY(QString filterId MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    /// The filter's raw value (`DevProjectsSweeperPresenter::rawValue`).
    QString id;
    QString title;
    bool selected = false;

    friend bool operator==(const DevFilterPill&, const DevFilterPill&) = default;
};

} // namespace zelvix
