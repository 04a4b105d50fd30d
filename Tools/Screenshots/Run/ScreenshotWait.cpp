#include "ScreenshotWait.h"

#include <QTimer>

namespace zelvix::ScreenshotWait {

void until(std::function<bool()> condition, std::function<void()> then)
{
    if (condition()) {
        then();
        return;
    }
    QTimer::singleShot(50, [condition = std::move(condition), then = std::move(then)]() mutable {
        until(std::move(condition), std::move(then));
    });
}

} // namespace zelvix::ScreenshotWait
