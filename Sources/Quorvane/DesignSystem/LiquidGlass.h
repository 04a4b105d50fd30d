#pragma once

#include "design/Spring.h"

#include <QEasingCurve>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The four springs every animation of the interface uses. In C++ they are `Spring` values;
/// QML reads each as an easing curve plus the duration over which it settles:
///
///     Behavior on scale { NumberAnimation { duration: LiquidGlass.snappyDuration; easing:
///     LiquidGlass.springSnappy } }
///
/// Constants, created once; read on the main thread (the values themselves are thread-safe).
class LiquidGlass : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QEasingCurve springStandard READ springStandardCurve CONSTANT)
    Q_PROPERTY(QEasingCurve springSnappy READ springSnappyCurve CONSTANT)
    Q_PROPERTY(QEasingCurve springBouncy READ springBouncyCurve CONSTANT)
    Q_PROPERTY(QEasingCurve springSmooth READ springSmoothCurve CONSTANT)
    /// Milliseconds each spring takes to settle within 0.1 % of its target.
    Q_PROPERTY(int standardDuration READ standardDuration CONSTANT)
    Q_PROPERTY(int snappyDuration READ snappyDuration CONSTANT)
    Q_PROPERTY(int bouncyDuration READ bouncyDuration CONSTANT)
    Q_PROPERTY(int smoothDuration READ smoothDuration CONSTANT)

public:
    explicit LiquidGlass(QObject* parent = nullptr);

    /// Screens' appearance and layout transitions: response 0.3 s, damping 0.84.
    static const Spring& springStandard();
    /// Quick feedback of controls: response 0.24 s, damping 0.82.
    static const Spring& springSnappy();
    /// The dashboard's summary row: response 0.34 s, damping 0.7.
    static const Spring& springBouncy();
    /// Value changes of charts, bars and gauges: response 0.45 s, damping 0.9.
    static const Spring& springSmooth();

    /// The spring as a custom easing curve (its settle time maps to progress 0…1).
    static QEasingCurve curve(const Spring& spring);
    static int durationMilliseconds(const Spring& spring);

    QEasingCurve springStandardCurve() const { return curve(springStandard()); }
    QEasingCurve springSnappyCurve() const { return curve(springSnappy()); }
    QEasingCurve springBouncyCurve() const { return curve(springBouncy()); }
    QEasingCurve springSmoothCurve() const { return curve(springSmooth()); }
    int standardDuration() const { return durationMilliseconds(springStandard()); }
    int snappyDuration() const { return durationMilliseconds(springSnappy()); }
    int bouncyDuration() const { return durationMilliseconds(springBouncy()); }
    int smoothDuration() const { return durationMilliseconds(springSmooth()); }
};

} // namespace zelvix
