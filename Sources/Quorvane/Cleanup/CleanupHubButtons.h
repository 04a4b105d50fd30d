#pragma once

#include "cleanup/CleanupHubTabs.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// A group button of the hub's selector. Plain value.
struct CleanupGroupButton
{
    Q_GADGET
    QML_VALUE_TYPE(cleanupGroupButton)
    Q_PROPERTY(zelvix::CleanupHub::CleanupGroup group MEMBER group CONSTANT)
    /// The case name, for object names.
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(int tabCount MEMBER tabCount CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    CleanupGroup group = CleanupGroup::cleaning;
    QString name;
    QString label;
    QString icon;
    int tabCount = 0;
    bool selected = false;
};

/// A tab button of the shown group.
struct CleanupTabButton
{
    Q_GADGET
    QML_VALUE_TYPE(cleanupTabButton)
    Q_PROPERTY(zelvix::CleanupHub::CleanTab tab MEMBER tab CONSTANT)
    /// The case name, for object names.
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString shortTitle MEMBER shortTitle CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    CleanTab tab = CleanTab::smartClean;
    QString name;
    QString shortTitle;
    QString icon;
    bool selected = false;
};

/// A tab in the menu of every tool; the current one carries the check mark.
struct CleanupMenuItem
{
    Q_GADGET
    QML_VALUE_TYPE(cleanupMenuItem)
    Q_PROPERTY(zelvix::CleanupHub::CleanTab tab MEMBER tab CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    /// The key case name of the tab's title.
    Q_PROPERTY(QString titleKey MEMBER titleKey CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(bool checked MEMBER checked CONSTANT)

public:
    CleanTab tab = CleanTab::smartClean;
    QString name;
    QString titleKey;
    QString icon;
    bool checked = false;
};

/// One group's section of the menu.
struct CleanupMenuSection
{
    Q_GADGET
    QML_VALUE_TYPE(cleanupMenuSection)
    Q_PROPERTY(zelvix::CleanupHub::CleanupGroup group MEMBER group CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    /// In display order.
    Q_PROPERTY(QList<zelvix::CleanupMenuItem> items MEMBER items CONSTANT)

public:
    CleanupGroup group = CleanupGroup::cleaning;
    QString name;
    QString title;
    QList<CleanupMenuItem> items;
};

} // namespace zelvix
