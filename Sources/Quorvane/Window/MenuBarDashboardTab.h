#pragma once

#include "details/DetailPanelKind.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

class MenuBarView;

/// What the menu-bar window gives its dashboard tab (`menuBar.dashboard`): the Full Disk Access
/// banner, the outlined detail tile, the helper probe and the buttons that reach beyond the tab.
/// Every value and operation is the window state's own under the same name, announced when the
/// window state announces it; the tab, the flyout's showing and the entrance stay on it.
class MenuBarDashboardTab : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("reached through MenuBarView.dashboard")
    /// The Full Disk Access banner is due: no access and never dismissed.
    Q_PROPERTY(
        bool showsFullDiskAccessBanner READ showsFullDiskAccessBanner NOTIFY fullDiskAccessBannerChanged)
    /// A tile is outlined: the flyout shows its kind.
    Q_PROPERTY(bool hasSelectedDetail READ hasSelectedDetail NOTIFY selectedDetailChanged)
    /// The kind whose tile is outlined; it means something only while `hasSelectedDetail`.
    Q_PROPERTY(zelvix::DetailPanelKinds::DetailPanelKind selectedDetail READ selectedDetail NOTIFY
                   selectedDetailChanged)

public:
    explicit MenuBarDashboardTab(MenuBarView& owner);

    bool showsFullDiskAccessBanner() const;
    bool hasSelectedDetail() const;
    DetailPanelKinds::DetailPanelKind selectedDetail() const;

    /// `MenuBarView::isHelperInstalled`.
    Q_INVOKABLE bool isHelperInstalled() const;
    /// `MenuBarView::tapDetailTile`.
    Q_INVOKABLE void tapDetailTile(zelvix::DetailPanelKinds::DetailPanelKind kind);
    /// `MenuBarView::openFullDiskAccessSettings`.
    Q_INVOKABLE void openFullDiskAccessSettings();
    /// `MenuBarView::dismissFullDiskAccessBanner`.
    Q_INVOKABLE void dismissFullDiskAccessBanner();
    /// `MenuBarView::openCleanup`.
    Q_INVOKABLE void openCleanup();
    /// `MenuBarView::refreshNow`.
    Q_INVOKABLE void refreshNow();
    /// `MenuBarView::quitApplication`.
    Q_INVOKABLE void quitApplication();

signals:
    void fullDiskAccessBannerChanged();
    void selectedDetailChanged();

private:
    MenuBarView& m_owner;
};

} // namespace zelvix
