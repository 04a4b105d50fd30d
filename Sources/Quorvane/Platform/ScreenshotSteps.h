#pragma once

#include "AppLanguage.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class QQuickItem;
class QQuickView;

namespace zelvix {

/// A screen shown on its own for scripts/screenshot: steps, each after a pause, prepare it
/// and save images of it. One view per screen and language, as wide as asked and as high as
/// the screen's content; the interface language is set while the screen is shown and put
/// back at the end. Main thread; `run` returns at once and calls `done` when every image is
/// saved.
class ScreenshotSteps
{
public:
    /// One image's preparation: what to do, and how long to let the screen settle after it.
    struct Step
    {
        int settleMilliseconds = 900;
        std::function<void(QQuickItem* root)> action;
        /// Saved as "<name>-<language>.png" after the pause; empty saves nothing.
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

    static void run(const QString& directory, std::vector<Screen> screens, std::vector<AppLanguage> languages,
                    std::function<void()> done);

    /// The item of the screen with this objectName, or null.
    static QQuickItem* find(QQuickItem* root, const QString& objectName);
};

} // namespace zelvix
