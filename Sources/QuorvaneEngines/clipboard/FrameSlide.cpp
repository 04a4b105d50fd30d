/*
 * Slides a rectangle by timer ticks, with the position taken from elapsed time and not from the
 * number of ticks. start() stores the slide and emits its first frame, step() emits the later ones
 * through emitAt(), and the last step stops the timer before it calls the completion.
 */
#include "clipboard/FrameSlide.h"

#include <algorithm>
#include <cmath>

namespace zelvix {

FrameSlide::FrameSlide(QObject* parent) : QObject(parent)
{
    m_timer.setInterval(16);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &FrameSlide::step);
}

void FrameSlide::start(const QRect& from, const QRect& to, int milliseconds, const QEasingCurve& curve,
                       std::function<void()> done)
{
    m_from = from;
    m_to = to;
    // At least 1, because step() divides by it.
    m_milliseconds = std::max(milliseconds, 1);
    m_curve = curve;
    m_done = std::move(done);
    m_clock.start();
    m_timer.start();
    emitAt(0.0);
}

void FrameSlide::stop()
{
    m_timer.stop();
    m_done = nullptr;
}

QRect FrameSlide::frameAt(const QRect& from, const QRect& to, const QEasingCurve& curve, qreal progress)
{
    const qreal eased = curve.valueForProgress(std::clamp(progress, 0.0, 1.0));
    // With eased 0.5, an edge going from 100 to 238 lands on 169.
    const auto mix = [eased](int a, int b) { return int(std::lround(a + (b - a) * eased)); };
    return QRect(mix(from.x(), to.x()), mix(from.y(), to.y()), mix(from.width(), to.width()),
                 mix(from.height(), to.height()));
}

QEasingCurve FrameSlide::cubicBezier(QPointF first, QPointF second)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(first, second, QPointF(1.0, 1.0));
    return curve;
}

void FrameSlide::emitAt(qreal progress)
{
    // Both ends bypass the curve, so the first and last frames are exactly the given rectangles.
    if (progress <= 0.0) {
        emit progressed(0.0);
        emit frameChanged(m_from);
    } else if (progress >= 1.0) {
        emit progressed(1.0);
        emit frameChanged(m_to);
    } else {
        emit progressed(m_curve.valueForProgress(progress));
        emit frameChanged(frameAt(m_from, m_to, m_curve, progress));
    }
}

void FrameSlide::step()
{
    // 65 ms into a 260 ms slide gives 0.25; a late tick skips ahead and does not lengthen the
    // slide.
    const qreal progress = qreal(m_clock.elapsed()) / m_milliseconds;
    if (progress < 1.0) {
        emitAt(progress);
        return;
    }
    m_timer.stop();
    emitAt(1.0);
    // Moved out before the call, so that the completion can start another slide without its own
    // callback being cleared.
    auto done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done();
}

} // namespace zelvix
