#pragma once

#include "details/DetailFlyoutSlide.h"
#include "clipboard/FrameSlide.h"

namespace zelvix {

/// A flyout motion on `FrameSlide`'s own clock, which keeps time where Qt's animations stall
/// (a virtual X server, a busy machine). Main thread only.
class QtDetailFlyoutSlide : public DetailFlyoutSlide
{
public:
    QtDetailFlyoutSlide();
    ~QtDetailFlyoutSlide() override;

    void start(int milliseconds, const QEasingCurve& curve, Step step, std::function<void()> done) override;
    void stop() override;
    bool isRunning() const override { return m_slide.isRunning(); }

private:
    FrameSlide m_slide;
    Step m_step;
};

} // namespace zelvix
