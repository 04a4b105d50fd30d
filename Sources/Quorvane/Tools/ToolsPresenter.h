#pragma once

#include "ToolSectionItem.h"
#include "ToolsChips.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// What the tools tab, the apps tab and the keep-awake control ask of C++, for QML; each
/// call forwards to the tested functions. Its chips follow the interface language.
class ToolsPresenter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// The tools tab's chips in declaration order.
    Q_PROPERTY(QList<zelvix::ToolsCategoryChip> toolsCategories READ toolsCategories NOTIFY chipsChanged)
    /// The apps tab's chips in declaration order.
    Q_PROPERTY(QList<zelvix::AppsSubTabChip> appsSubTabs READ appsSubTabs NOTIFY chipsChanged)
    /// The category the tools tab starts on (all of them).
    Q_PROPERTY(zelvix::ToolsCategories::ToolsCategory initialToolsCategory READ initialToolsCategory CONSTANT)
    /// Every place of the tools tab's list, in its order.
    Q_PROPERTY(QList<zelvix::ToolSectionItem> toolSections READ toolSections CONSTANT)

public:
    explicit ToolsPresenter(QObject* parent = nullptr);

    static QList<ToolsCategoryChip> toolsCategories();
    static QList<AppsSubTabChip> appsSubTabs();
    static ToolsCategory initialToolsCategory() { return ToolsCategory::all; }
    static QList<ToolSectionItem> toolSections();

    /// Whether a section is in the list for the search text and the chosen category.
    Q_INVOKABLE bool isToolPresent(zelvix::ToolSections::Tool tool, const QString& toolsSearchQuery,
                                   zelvix::ToolsCategories::ToolsCategory selectedToolsCategory) const;
    Q_INVOKABLE bool shouldShowTool(const QString& identifier, const QString& toolsSearchQuery) const;
    /// The keep-awake presets' text keys, in display order.
    Q_INVOKABLE QStringList keepAwakePresetKeys() const;

signals:
    /// The interface language changed, and with it the chips' texts.
    void chipsChanged();
};

} // namespace zelvix
