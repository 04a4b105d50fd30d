#include "FlyoutImage.h"

#include "DashboardPalette.h"
#include "DetailFlyoutPanel.h"
#include "DetailFlyoutWindow.h"

#include <QPainter>
#include <QQuickView>

namespace zelvix {

QImage windowWithFlyout(QQuickView* window)
{
    auto* flyout = dynamic_cast<DetailFlyoutWindow*>(DetailFlyoutPanel::shared().panel());
    if (!flyout || !flyout->view())
        return window->grabWindow();
    const QRect host = window->geometry();
    const QRect panel = flyout->frame();
    const QRect all = host.united(panel).adjusted(-24, -24, 24, 24);
    QImage image(all.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(DashboardPalette::backgroundBottom().darker(160));
    QPainter painter(&image);
    painter.drawImage(host.topLeft() - all.topLeft(), window->grabWindow());
    painter.drawImage(panel.topLeft() - all.topLeft(), flyout->view()->grabWindow());
    return image;
}

} // namespace zelvix
