/*
 * Defines four springs as shared constants and adapts them to Qt's easing curves. An animation
 * needs both curve() and durationMilliseconds() from the same spring, since the curve shapes the
 * motion and the duration sets how long it runs.
 */
#include "LiquidGlass.h"

#include <cmath>

namespace zelvix {
namespace {

// QEasingCurve takes a plain function pointer, so each spring gets its own.
qreal easeStandard(qreal progress)
{
    return LiquidGlass::springStandard().easedProgress(progress);
}

qreal easeSnappy(qreal progress)
{
    return LiquidGlass::springSnappy().easedProgress(progress);
}

qreal easeBouncy(qreal progress)
{
    return LiquidGlass::springBouncy().easedProgress(progress);
}

qreal easeSmooth(qreal progress)
{
    return LiquidGlass::springSmooth().easedProgress(progress);
}

} // namespace

LiquidGlass::LiquidGlass(QObject* parent) : QObject(parent) {}

const Spring& LiquidGlass::springStandard()
{
    static const Spring spring{0.3, 0.84, 0.0};
    return spring;
}

const Spring& LiquidGlass::springSnappy()
{
    static const Spring spring{0.24, 0.82, 0.0};
    return spring;
}

const Spring& LiquidGlass::springBouncy()
{
    static const Spring spring{0.34, 0.7, 0.0};
    return spring;
}

const Spring& LiquidGlass::springSmooth()
{
    static const Spring spring{0.45, 0.9, 0.0};
    return spring;
}

QEasingCurve LiquidGlass::curve(const Spring& spring)
{
    QEasingCurve curve;
    // Springs are compared by value, so a copy also finds its curve. A new spring needs its own
    // function and branch here, or it falls through to OutCubic.
    if (spring == springStandard())
        curve.setCustomType(easeStandard);
    else if (spring == springSnappy())
        curve.setCustomType(easeSnappy);
    else if (spring == springBouncy())
        curve.setCustomType(easeBouncy);
    else if (spring == springSmooth())
        curve.setCustomType(easeSmooth);
    else
        curve.setType(QEasingCurve::OutCubic);
    return curve;
}

int LiquidGlass::durationMilliseconds(const Spring& spring)
{
    // Rounds up so that the time is not cut short of settling: 0.4321 s is 432.1 ms and becomes
    // 433.
    return static_cast<int>(std::ceil(spring.settleSeconds() * 1000.0));
}

} // namespace zelvix
