#pragma once

#include "apps/AppsSubTab.h"
#include "tools/ToolsCategory.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// A chip of the apps tab's sub-tabs. Plain value.
struct AppsSubTabChip
{
    Q_GADGET
    QML_VALUE_TYPE(appsSubTabChip)
    /// What the window keeps as the choice.
    Q_PROPERTY(zelvix::AppsSubTabs::AppsSubTab subTab MEMBER subTab CONSTANT)
    /// The sub-tab's identifier (`AppsSubTabs::rawValue`), for object names.
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)

public:
    AppsSubTab subTab = AppsSubTab::uninstaller;
    QString name;
    QString title;
    QString symbol;
};

/// A category chip of the tools tab. Plain value.
struct ToolsCategoryChip
{
    Q_GADGET
    QML_VALUE_TYPE(toolsCategoryChip)
    Q_PROPERTY(zelvix::ToolsCategories::ToolsCategory category MEMBER category CONSTANT)
    /// The category's identifier (`ToolsCategories::rawValue`), for object names.
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)

public:
    ToolsCategory category = ToolsCategory::all;
    QString name;
    QString title;
    QString symbol;
};

} // namespace zelvix
