#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class QQuickItem;
class QQuickWindow;

namespace zelvix::test {

/// Loads a QML screen offscreen and records every warning Qt prints while it is
/// created, laid out and rendered; a screen test fails when `warnings()` is not empty.
class QmlLoadChecker
{
public:
    QmlLoadChecker();
    ~QmlLoadChecker();

    /// Loads `url` ("qrc:/zelvix/qml/MenuBarView.qml"), shows it in an offscreen window and lets
    /// it render a few frames.
    bool load(const QString& url);
    /// The same with the root item's initial properties (its typed `property` and `required
    /// property` declarations), as the application creates its windows. A screen reaches its
    /// objects only this way, never through names in its context, so the linter sees their types.
    bool loadWithProperties(const QString& url, const QVariantMap& initialProperties);

    QQuickItem* root() const;
    QQuickWindow* window() const;
    /// The first object below the root with this objectName.
    QObject* find(const QString& objectName) const;

    QStringList warnings() const;

    /// Lets the event loop and the scene graph run for `milliseconds`.
    static void settle(int milliseconds = 50);

private:

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace zelvix::test
