#pragma once

#include "apps/UninstallerStates.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One tab of the uninstaller.
struct UninstallerTabItem
{
    Q_GADGET
    QML_VALUE_TYPE(uninstallerTabItem)
    /// What choosing the tab passes back.
    Q_PROPERTY(zelvix::Uninstaller::Tab tab MEMBER tab CONSTANT)
    /// "installed" or "orphaned": the button's object name, never compared.
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(bool current MEMBER current CONSTANT)

public:
    Uninstaller::Tab tab = Uninstaller::Tab::Installed;
    QString name;
    QString title;
    QString symbol;
    bool current = false;

    friend bool operator==(const UninstallerTabItem&, const UninstallerTabItem&) = default;
};

/// One row of the installed applications.
struct UninstallerAppItem
{
    Q_GADGET
    QML_VALUE_TYPE(uninstallerAppItem)
    Q_PROPERTY(QString appId MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString sizeText MEMBER sizeText CONSTANT)
    /// A data URL, or "" for the generic icon.
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)

public:
    QString id;
    QString name;
    QString sizeText;
    QString icon;

    friend bool operator==(const UninstallerAppItem&, const UninstallerAppItem&) = default;
};

/// One leftover of the selected application, or one item of an orphaned group.
struct UninstallerLeftoverItem
{
    Q_GADGET
    QML_VALUE_TYPE(uninstallerLeftoverItem)
    Q_PROPERTY(QString itemId MEMBER id CONSTANT)
    /// The path with home as "~".
    Q_PROPERTY(QString shownPath MEMBER shownPath CONSTANT)
    Q_PROPERTY(QString sizeText MEMBER sizeText CONSTANT)
    Q_PROPERTY(bool ticked MEMBER ticked CONSTANT)

public:
    QString id;
    QString shownPath;
    QString sizeText;
    bool ticked = false;

    friend bool operator==(const UninstallerLeftoverItem&, const UninstallerLeftoverItem&) = default;
};

/// One group of orphaned data: an application's name and its items. The ticks are a field of
/// their own, so ticking an item changes that field and the group's tick alone and the item
/// rows stay as they are.
struct OrphanedGroupItem
{
    Q_GADGET
    QML_VALUE_TYPE(orphanedGroupItem)
    Q_PROPERTY(QString groupId MEMBER id CONSTANT)
    Q_PROPERTY(QString appName MEMBER appName CONSTANT)
    Q_PROPERTY(QString sizeText MEMBER sizeText CONSTANT)
    /// Every item of the group is ticked.
    Q_PROPERTY(bool ticked MEMBER ticked CONSTANT)
    /// Their `ticked` unset: the ticks are in `tickedItemIds`.
    Q_PROPERTY(QList<zelvix::UninstallerLeftoverItem> items MEMBER items CONSTANT)
    Q_PROPERTY(QStringList tickedItemIds MEMBER tickedItemIds CONSTANT)

public:
    QString id;
    QString appName;
    QString sizeText;
    bool ticked = false;
    QList<UninstallerLeftoverItem> items;
    QStringList tickedItemIds;

    friend bool operator==(const OrphanedGroupItem&, const OrphanedGroupItem&) = default;
};

} // namespace zelvix
