#pragma once

#include "apps/StartupItemsStates.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One of the startup screen's tabs as its tab bar shows it.
struct StartupTabChoice
{
    Q_GADGET
    QML_VALUE_TYPE(startupTabChoice)
    Q_PROPERTY(zelvix::StartupItems::Tab tab MEMBER tab CONSTANT)
    /// The button's stable name (its object name ends with it).
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)

public:
    StartupItems::Tab tab = StartupItems::Tab::LoginItems;
    QString name;
    QString title;
    QString symbol;

    friend bool operator==(const StartupTabChoice&, const StartupTabChoice&) = default;
};

/// One of the launch agents tab's state filters as its pill shows it.
struct StartupAgentFilterChoice
{
    Q_GADGET
    QML_VALUE_TYPE(startupAgentFilterChoice)
    Q_PROPERTY(zelvix::StartupItems::AgentFilter filter MEMBER filter CONSTANT)
    /// The pill's stable name (its object name ends with it).
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)

public:
    StartupItems::AgentFilter filter = StartupItems::AgentFilter::AllAgents;
    QString name;
    QString title;

    friend bool operator==(const StartupAgentFilterChoice&, const StartupAgentFilterChoice&) = default;
};

namespace StartupItemChoices {

/// The tabs in their order, titled in the current language.
QList<StartupTabChoice> tabs();
/// The agent filters in their order, titled in the current language.
QList<StartupAgentFilterChoice> agentFilters();

} // namespace StartupItemChoices

} // namespace zelvix
