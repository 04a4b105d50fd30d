#pragma once

#include "clipboard/ClipboardPanelSurface.h"
#include "clipboard/FrameSlide.h"

#include <QObject>

#include <memory>

class QQuickView;

namespace zelvix {

class ClipboardHistoryListModel;
class ClipboardHistoryStore;
class Pasteboard;

/// The clipboard strip's real window: a frameless, always-on-top tool window that is
/// shown without being activated, sticks to every workspace, has a clear background
/// and hosts ClipboardHistoryBarView.qml over the history. Main thread only.
class ClipboardPanelWindow : public QObject, public ClipboardPanelSurface
{
    Q_OBJECT

public:
    static constexpr int kOpeningMilliseconds = 300;
    static constexpr int kClosingMilliseconds = 260;

    /// A window over the shared history and the desktop clipboard.
    static std::unique_ptr<ClipboardPanelWindow> create(Callbacks callbacks);

    ClipboardPanelWindow(ClipboardHistoryStore& store, Pasteboard& pasteboard, Callbacks callbacks);
    ~ClipboardPanelWindow() override;

    void present(const QRect& start, const QRect& resting) override;
    QRect frame() const override;
    void slideOut(const QRect& target, std::function<void()> done) override;
    void orderOut() override;

    /// Whether the opening or closing slide is under way.
    bool isSliding() const { return m_slide.isRunning(); }
    QQuickView* view() const { return m_view.get(); }
    ClipboardHistoryListModel* model() const { return m_model.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onDismissRequested();
    void onHoverReported(bool isInside);

private:
    Callbacks m_callbacks;
    std::unique_ptr<ClipboardHistoryListModel> m_model;
    std::unique_ptr<QQuickView> m_view;
    FrameSlide m_slide;
};

} // namespace zelvix
