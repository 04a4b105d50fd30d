#pragma once

#include "desktop/StatusItemPresenter.h"
#include "TrayIconRenderer.h"

#include <QHash>
#include <QIconEngine>
#include <QPixmap>

namespace zelvix {

/// The tray icon's drawings, made when a host asks for one: it offers a drawing of every
/// size in `sides` and draws the one asked for (the smallest offered size at least as large,
/// else the largest, scaled down to what was asked), keeping it for the next request. The
/// status changes every few seconds, and an XEmbed tray asks for one size of the twenty-odd
/// offered: drawing them all on every change tripled the processor time of an application
/// waiting in the tray.
class TrayIconEngine : public QIconEngine
{
public:
    TrayIconEngine(StatusItemContent content, QList<int> sides, TrayInk ink);

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    int offeredSide(int wanted) const;

    StatusItemContent m_content;
    QList<int> m_sides;
    TrayInk m_ink;
    QHash<int, QPixmap> m_drawn;
};

} // namespace zelvix
