#pragma once

#include "clipboard/ClipboardPanelTimer.h"

#include <QTimer>

namespace zelvix {

/// `ClipboardPanelTimer` on a `QTimer` of the main event loop.
class QtClipboardPanelTimer : public ClipboardPanelTimer
{
public:
    QtClipboardPanelTimer();

    void start(double seconds, std::function<void()> action) override;
    void cancel() override;
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
    std::function<void()> m_action;
};

} // namespace zelvix
