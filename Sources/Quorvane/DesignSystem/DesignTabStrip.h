#pragma once

#include "TabStripFitting.h"
#include "TabStripItem.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The tab strip's rules as QML calls them (`DesignGeometry.tabStrip`): its items made from QML
/// values and their titles laid out in a width, measured in the strip's font.
class DesignTabStrip : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("reached through DesignGeometry.tabStrip")

public:
    explicit DesignTabStrip(QObject* parent = nullptr);

    /// A tab strip item as QML builds one (the gallery's samples).
    Q_INVOKABLE zelvix::TabStripItem tabStripItem(int tab, const QString& icon, const QString& title) const;
    /// The tab strip's layout of the items' titles in `width` (`TabStripFitting::fit`, titles
    /// measured in the strip's font).
    Q_INVOKABLE zelvix::TabStripFit tabStripFit(const QList<zelvix::TabStripItem>& items, qreal width) const;
    /// The width the tab strip's items want when nothing gives them one.
    Q_INVOKABLE qreal tabStripNaturalWidth(const QList<zelvix::TabStripItem>& items) const;
};

} // namespace zelvix
