#include "IconDataUrl.h"

#include <QBuffer>
#include <QIcon>
#include <QImage>

namespace zelvix {

QString iconDataUrl(const QIcon& icon, int pixels)
{
    if (icon.isNull())
        return {};
    const QImage image = icon.pixmap(pixels, pixels).toImage();
    if (image.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

} // namespace zelvix
