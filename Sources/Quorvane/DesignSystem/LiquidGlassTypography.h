#pragma once

#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The three fonts of the interface, all the platform's system font. Sizes are given in
/// interface points (one point = one device-independent pixel, as on the Mac); `size()` turns
/// them into the font point size Qt needs on this screen, so fractional sizes such as 12.5 stay
/// exact. There is no rounded variant of the system font here; the hero number uses the plain one.
class LiquidGlassTypography : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// 30 pt semibold: large figures of the detail views.
    Q_PROPERTY(QFont heroNumber READ heroNumberFont CONSTANT)
    /// 12.5 pt semibold: values on the dashboard cards.
    Q_PROPERTY(QFont detail READ detailFont CONSTANT)
    /// 11 pt medium: small captions of charts.
    Q_PROPERTY(QFont label READ labelFont CONSTANT)

public:
    explicit LiquidGlassTypography(QObject* parent = nullptr);

    static const QFont& heroNumber();
    static const QFont& detail();
    static const QFont& label();

    /// The Qt point size that draws `interfacePoints` device-independent pixels tall text.
    Q_INVOKABLE static qreal size(qreal interfacePoints);
    /// The system font at that size and weight (a `QFont::Weight`).
    static QFont systemFont(qreal interfacePoints, int weight);

    QFont heroNumberFont() const { return heroNumber(); }
    QFont detailFont() const { return detail(); }
    QFont labelFont() const { return label(); }
};

} // namespace zelvix
