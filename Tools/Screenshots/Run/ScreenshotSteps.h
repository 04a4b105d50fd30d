#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class QQuickItem;
class QQuickView;

namespace zelvix {

class ScreenshotRun;

/// A screen shown in a window of its own for the screenshot run: steps, each after a pause,
/// prepare it and save images of it. One view per screen and language of the run, as wide as
/// asked and as high as the screen's content, made when its turn comes and closed after its
/// last step. Main thread.
class ScreenshotSteps
{
public:
    /// One image's preparation: what to do, and how long to let the screen settle after it.
    struct Step
    {
        int settleMilliseconds = 900;
        std::function<void(QQuickItem* root)> action;
        /// Saved as "<name>-<code>.png" after the pause; empty saves nothing.
        QString imageName;
    };
    /// One screen: its QML file, its initial properties (made afresh per language) and steps.
    struct Screen
    {
        QString url;
        std::function<QVariantMap()> initialProperties;
        std::vector<Step> steps;
        int width = 486;
    };

    /// Adds each screen to `run`, captured in every language of the run.
    static void add(ScreenshotRun& run, std::vector<Screen> screens);

    /// The item of the screen with this objectName, or null.
    static QQuickItem* find(QQuickItem* root, const QString& objectName);
};

} // namespace zelvix
