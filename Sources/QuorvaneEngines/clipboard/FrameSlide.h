#pragma once

#include <QEasingCurve>
#include <QElapsedTimer>
#include <QObject>
#include <QRect>
#include <QTimer>

#include <functional>

namespace zelvix {

/// Moves a window frame from one rectangle to another over a fixed time along an easing
/// curve, stepped by a main-thread timer about 60 times a second. Unlike Qt's animations,
/// which follow the frames a Qt Quick window presents, it keeps time on a virtual X server
/// and on a loaded machine alike. Main thread only.
class FrameSlide : public QObject
{
    Q_OBJECT

public:
    explicit FrameSlide(QObject* parent = nullptr);

    /// Starts a slide, replacing the one under way (whose `done` is then never called).
    /// Emits `frameChanged` at once with `from`, then on every step, ending exactly on
    /// `to`; `done` runs after that last step.
    void start(const QRect& from, const QRect& to, int milliseconds, const QEasingCurve& curve,
               std::function<void()> done = {});
    /// Ends the slide where it is, without calling `done`.
    void stop();
    bool isRunning() const { return m_timer.isActive(); }

    /// The frame at `progress` (0 to 1) of the way from `from` to `to` along `curve`.
    static QRect frameAt(const QRect& from, const QRect& to, const QEasingCurve& curve, qreal progress);
    /// A timing curve of one cubic Bézier segment from (0, 0) to (1, 1) with these two
    /// control points, as the panels' slides are specified.
    static QEasingCurve cubicBezier(QPointF first, QPointF second);

signals:
    void frameChanged(const QRect& frame);
    /// The eased progress (0 to 1) of the same step, for what follows the frame; emitted
    /// just before `frameChanged`.
    void progressed(qreal easedProgress);

private:
    void step();
    void emitAt(qreal progress);

    QTimer m_timer;
    QElapsedTimer m_clock;
    QRect m_from;
    QRect m_to;
    int m_milliseconds = 0;
    QEasingCurve m_curve;
    std::function<void()> m_done;
};

} // namespace zelvix
