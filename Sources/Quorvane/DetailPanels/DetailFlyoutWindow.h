#pragma once

#include "details/DetailFlyoutSurface.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <functional>
#include <memory>

class QQuickView;

namespace zelvix {

/// A flyout panel's real window: a frameless tool window above others, shown without taking
/// focus, on every workspace, with a clear background. It holds a stage item (faded and scaled
/// as a whole) with one `DetailFlyoutRootView.qml` per page; during a crossfade the old root
/// view lies over the new one. Main thread only.
class DetailFlyoutWindow : public QObject, public DetailFlyoutSurface
{
    Q_OBJECT

public:
    static constexpr const char* kRootViewUrl = "qrc:/zelvix/qml/DetailPanels/DetailFlyoutRootView.qml";

    /// A window whose close buttons call `onClose`.
    static std::unique_ptr<DetailFlyoutWindow> create(std::function<void()> onClose);

    explicit DetailFlyoutWindow(std::function<void()> onClose);
    ~DetailFlyoutWindow() override;

    bool showContent(DetailPanelKind kind, QObject* viewModel) override;
    void setOutgoingOpacity(double opacity) override;
    void endCrossfade() override;
    void setFrame(const QRect& frame) override;
    void setOpacity(double opacity) override;
    void setContentScale(double scale) override;
    void orderFront() override;
    void orderOut() override;

    QRect frame() const;
    QQuickView* view() const { return m_view.get(); }
    /// The newest root view (the page shown once a crossfade ends).
    QQuickItem* rootView() const { return m_current; }
    /// The old root view of a crossfade under way, else null.
    QQuickItem* outgoingRootView() const { return m_outgoing; }

private:
    QQuickItem* makeRootView(DetailPanelKind kind, QObject* viewModel);
    void fillStage(QQuickItem* item);

    std::function<void()> m_onClose;
    std::unique_ptr<QQuickView> m_view;
    QQuickItem* m_stage = nullptr;
    QPointer<QQuickItem> m_current;
    QPointer<QQuickItem> m_outgoing;
};

} // namespace zelvix
