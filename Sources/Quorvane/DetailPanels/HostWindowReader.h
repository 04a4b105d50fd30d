#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

class DetailFlyoutPanel;

/// An invisible item placed in the menu-bar window's background (QML type `HostWindowReader`):
/// it tells the detail flyout which window the menu-bar window lives in whenever it moves into
/// another window or out of one, and asks the flyout to follow whenever that window moves or
/// changes size. Main thread.
class HostWindowReader : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit HostWindowReader(QQuickItem* parent = nullptr);
    ~HostWindowReader() override;

    /// The flyout told about the window; the application's shared one unless a test gives another.
    void setFlyout(DetailFlyoutPanel* flyout);

private:
    void windowDidChange(QQuickWindow* window);

    QPointer<DetailFlyoutPanel> m_flyout;
    QMetaObject::Connection m_geometryConnections[4];
};

} // namespace zelvix
