#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The eight named colours of the dark, translucent interface (sRGB). Each is created once,
/// on first read, and shared; QML reads them from the `DashboardPalette` singleton.
class DashboardPalette : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor backgroundTop READ backgroundTopColor CONSTANT)
    Q_PROPERTY(QColor backgroundBottom READ backgroundBottomColor CONSTANT)
    Q_PROPERTY(QColor cardFill READ cardFillColor CONSTANT)
    Q_PROPERTY(QColor cardStroke READ cardStrokeColor CONSTANT)
    Q_PROPERTY(QColor accent READ accentColor CONSTANT)
    Q_PROPERTY(QColor frameFill READ frameFillColor CONSTANT)
    Q_PROPERTY(QColor frameStroke READ frameStrokeColor CONSTANT)
    Q_PROPERTY(QColor tileFill READ tileFillColor CONSTANT)

public:
    explicit DashboardPalette(QObject* parent = nullptr);

    /// Base fill behind the whole application frame: (0.055, 0.075, 0.125).
    static const QColor& backgroundTop();
    /// Lower stop of the frame gradients: (0.07, 0.115, 0.2).
    static const QColor& backgroundBottom();
    /// Fill of dashboard panels: (0.1, 0.13, 0.19).
    static const QColor& cardFill();
    /// 1 pt border of panels and of the promotion card: white at 0.08.
    static const QColor& cardStroke();
    /// Accent colour: (0.25, 0.55, 0.98).
    static const QColor& accent();
    /// Upper stop of the frame gradients: (0.06, 0.085, 0.15).
    static const QColor& frameFill();
    /// Middle stop of the frame border gradients: white at 0.22.
    static const QColor& frameStroke();
    /// Fill laid over the material of tiles and glass cards: white at 0.07.
    static const QColor& tileFill();

    QColor backgroundTopColor() const { return backgroundTop(); }
    QColor backgroundBottomColor() const { return backgroundBottom(); }
    QColor cardFillColor() const { return cardFill(); }
    QColor cardStrokeColor() const { return cardStroke(); }
    QColor accentColor() const { return accent(); }
    QColor frameFillColor() const { return frameFill(); }
    QColor frameStrokeColor() const { return frameStroke(); }
    QColor tileFillColor() const { return tileFill(); }
};

} // namespace zelvix
