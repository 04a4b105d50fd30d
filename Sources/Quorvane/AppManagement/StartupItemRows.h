#pragma once

#include "apps/StartupItemsStates.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One shown login item.
struct StartupLoginItem
{
    Q_GADGET
    QML_VALUE_TYPE(startupLoginItem)
    /// Unique in the list: the entry's id and which of the rows with that id it is.
    Q_PROPERTY(QString rowId MEMBER id CONSTANT)
    /// Its place in the screen's whole list, what switching it off takes.
    Q_PROPERTY(int itemIndex MEMBER index CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString path MEMBER path CONSTANT)
    Q_PROPERTY(QString pathHint MEMBER pathHint CONSTANT)
    /// A data URL, or "".
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    /// The program the entry runs, else its path: what reveal and preview show.
    Q_PROPERTY(QString revealPath MEMBER revealPath CONSTANT)

public:
    QString id;
    int index = 0;
    QString name;
    QString path;
    QString pathHint;
    QString icon;
    QString revealPath;

    friend bool operator==(const StartupLoginItem&, const StartupLoginItem&) = default;
};

/// One shown launch agent.
struct StartupAgentItem
{
    Q_GADGET
    QML_VALUE_TYPE(startupAgentItem)
    Q_PROPERTY(QString agentId MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(zelvix::StartupItems::AgentRun agentState MEMBER state CONSTANT)
    Q_PROPERTY(QString statusText MEMBER statusText CONSTANT)
    Q_PROPERTY(QString folder MEMBER folder CONSTANT)
    Q_PROPERTY(bool canStop MEMBER canStop CONSTANT)

public:
    QString id;
    QString title;
    StartupItems::AgentRun state = StartupItems::AgentRun::Idle;
    QString statusText;
    QString folder;
    bool canStop = false;

    friend bool operator==(const StartupAgentItem&, const StartupAgentItem&) = default;
};

} // namespace zelvix
