#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// What the tools tab, the apps tab and the keep-awake control ask of C++, for QML; each
/// call forwards to the tested functions. Stateless.
class ToolsPresenter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ToolsPresenter(QObject* parent = nullptr);

    /// The tools tab's chips: { category, symbol } in declaration order (category is the
    /// raw value, also the chip's text).
    Q_INVOKABLE QVariantList toolsCategories() const;
    /// The identifiers of the tools whose sections are in the list.
    Q_INVOKABLE QStringList presentTools(const QString& toolsSearchQuery,
                                         const QString& selectedToolsCategory) const;
    Q_INVOKABLE bool shouldShowTool(const QString& identifier, const QString& toolsSearchQuery) const;
    /// The apps tab's chips: { subTab, symbol } in declaration order.
    Q_INVOKABLE QVariantList appsSubTabs() const;
    /// The keep-awake presets' text keys, in display order.
    Q_INVOKABLE QStringList keepAwakePresetKeys() const;
};

} // namespace zelvix
