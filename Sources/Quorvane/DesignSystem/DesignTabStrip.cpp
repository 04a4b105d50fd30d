/*
 * Passes only the items' titles to the fitting functions, leaving out tab numbers and icons.
 * Layout and natural width use the same title measure, so they agree on how wide a title is.
 */
#include "DesignTabStrip.h"

#include <QStringList>

namespace zelvix {
namespace {

QStringList itemTitles(const QList<TabStripItem>& items)
{
    QStringList titles;
    // Empty titles are kept too, so positions still match the items.
    titles.reserve(items.size());
    for (const TabStripItem& item : items)
        titles.append(item.title);
    return titles;
}

} // namespace

DesignTabStrip::DesignTabStrip(QObject* parent) : QObject(parent) {}

TabStripItem DesignTabStrip::tabStripItem(int tab, const QString& icon, const QString& title) const
{
    return {tab, icon, title};
}

TabStripFit DesignTabStrip::tabStripFit(const QList<TabStripItem>& items, qreal width) const
{
    return TabStripFitting::fit(itemTitles(items), width, TabStripFitting::titleMeasure());
}

qreal DesignTabStrip::tabStripNaturalWidth(const QList<TabStripItem>& items) const
{
    return TabStripFitting::naturalWidth(itemTitles(items), TabStripFitting::titleMeasure());
}

} // namespace zelvix
