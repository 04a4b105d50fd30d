#pragma once

#include "maintenance/RestartableService.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One restart pill of the actions section: the process it restarts and its title.
struct RestartServiceItem
{
    Q_GADGET
    QML_VALUE_TYPE(restartServiceButton)
    Q_PROPERTY(zelvix::RestartableServices::RestartableService service MEMBER service CONSTANT)
    /// The process's name ("Dock"), the same in every language.
    Q_PROPERTY(QString title MEMBER title CONSTANT)

public:
    RestartableService service = RestartableService::finder;
    QString title;

    friend bool operator==(const RestartServiceItem&, const RestartServiceItem&) = default;
};

} // namespace zelvix
