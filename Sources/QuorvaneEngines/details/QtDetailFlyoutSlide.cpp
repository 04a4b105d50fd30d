/*
 * Passes the eased progress of a frame slide to the step callback of the latest start(), until
 * stop() drops it.
 */
#include "details/QtDetailFlyoutSlide.h"

namespace zelvix {

QtDetailFlyoutSlide::QtDetailFlyoutSlide()
{
    QObject::connect(&m_slide, &FrameSlide::progressed, &m_slide, [this](qreal eased) {
        if (m_step)
            m_step(eased);
    });
}

QtDetailFlyoutSlide::~QtDetailFlyoutSlide()
{
    // Members are destroyed in reverse order, m_step before m_slide, so the slide is stopped while
    // its callback still exists.
    m_slide.stop();
}

void QtDetailFlyoutSlide::start(int milliseconds, const QEasingCurve& curve, Step step,
                                std::function<void()> done)
{
    m_step = std::move(step);
    // Only the progress is used; the panel computes its frames itself.
    m_slide.start(QRect(), QRect(), milliseconds, curve, std::move(done));
}

void QtDetailFlyoutSlide::stop()
{
    m_slide.stop();
    m_step = nullptr;
}

} // namespace zelvix
