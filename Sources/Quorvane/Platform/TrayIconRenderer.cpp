#include "TrayIconRenderer.h"

#include "SymbolIcons.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QSvgRenderer>

namespace zelvix::TrayIconRenderer {

QImage render(const StatusItemContent& content, int height, qreal devicePixelRatio, bool darkPanel)
{
    const QColor ink = darkPanel ? QColor(Qt::white) : QColor(Qt::black);
    QFont font(QStringLiteral("monospace"));
    font.setStyleHint(QFont::Monospace);
    font.setWeight(QFont::Medium);
    font.setPixelSize(qMax(8, int(height * 0.55)));
    const QFontMetricsF metrics(font);

    const QString text = content.text.value_or(QString());
    const qreal gap = text.isEmpty() ? 0 : height * 0.2;
    const qreal textWidth = text.isEmpty() ? 0 : metrics.horizontalAdvance(text);
    const int width = int(std::ceil(textWidth + gap + height));

    QImage image(QSize(width, height) * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (!text.isEmpty()) {
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(QRectF(0, 0, textWidth, height), Qt::AlignVCenter | Qt::AlignLeft, text);
    }

    // The symbol drawings are black; tint them to the panel's ink.
    QImage symbol(QSize(height, height) * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    symbol.fill(Qt::transparent);
    {
        QPainter symbolPainter(&symbol);
        QSvgRenderer svg(SymbolIcons::resourcePath(content.symbolName));
        const qreal inset = height * 0.12 * devicePixelRatio;
        svg.render(&symbolPainter, QRectF(inset, inset, symbol.width() - 2 * inset, symbol.height() - 2 * inset));
        symbolPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        symbolPainter.fillRect(symbol.rect(), ink);
    }
    symbol.setDevicePixelRatio(devicePixelRatio);
    painter.drawImage(QPointF(textWidth + gap, 0), symbol);
    return image;
}

} // namespace zelvix::TrayIconRenderer
