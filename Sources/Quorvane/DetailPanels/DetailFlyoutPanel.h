#pragma once

#include "details/DetailFlyoutSlide.h"
#include "details/DetailFlyoutSurface.h"
#include "details/DetailPanelKind.h"

#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWindow>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zelvix {

/// The detail flyout beside the menu-bar window: at most one current panel that slides out to
/// the window's left with a live detail page of the dashboard state, switches its page with a
/// crossfade and slides away when hidden. The window tells it where it lives
/// (`setHostWindow`, from `HostWindowReader`), toggles it from its detail tiles, hides it on a
/// change of tab or when it disappears, and calls `reposition()` when its frame changes.
///
/// States: Closed (no panel), Open(k) (a panel, `kind` = k) and Closing (a panel sliding away,
/// `kind` empty). Each panel tracks its own exit: a show while the current panel closes opens
/// a new panel, and the closing one finishes its exit and is destroyed, whatever happens next.
/// Main thread only.
class DetailFlyoutPanel : public QObject
{
    Q_OBJECT

public:
    /// The host window's frame and the usable area of its screen (none without a screen).
    struct Host
    {
        QRect frame;
        std::optional<QRect> screenArea;
    };
    using HostReader = std::function<std::optional<Host>()>;
    /// Makes the window of a new panel; `onClose` is its close button.
    using SurfaceFactory = std::function<std::unique_ptr<DetailFlyoutSurface>(std::function<void()> onClose)>;
    using SlideFactory = std::function<std::unique_ptr<DetailFlyoutSlide>()>;

    static constexpr int kEntranceMilliseconds = 300;
    static constexpr int kCrossfadeMilliseconds = 210;
    static constexpr int kExitMilliseconds = 260;
    static constexpr int kImmediateExitMilliseconds = 160;
    /// The content grows from this scale to 1 while the panel slides in.
    static constexpr double kEntranceScale = 0.96;

    /// The application's flyout: real windows beside the window `setHostWindow` names.
    static DetailFlyoutPanel& shared();

    /// Without a `hostReader` the host is the window given to `setHostWindow`.
    DetailFlyoutPanel(SurfaceFactory makeSurface, SlideFactory makeSlide, HostReader hostReader = {},
                      QObject* parent = nullptr);
    ~DetailFlyoutPanel() override;

    /// The window the flyout docks to; null when the menu-bar window's content is in none.
    void setHostWindow(QWindow* window);
    QWindow* hostWindow() const { return m_hostWindow; }

    /// Opens the flyout on `kind`, or switches the open one to a fresh page of it with a
    /// crossfade. Without a host window nothing happens, `kind` included.
    void show(DetailPanelKind kind, QObject* viewModel);
    /// Slides the current panel away (0.16 s when `immediate`, else 0.26 s); `kind` is empty
    /// from now on. Nothing when there is no panel or it is already closing.
    void hide(bool immediate);
    /// Hides when the open panel shows `kind`, else shows it.
    void toggle(DetailPanelKind kind, QObject* viewModel);
    /// Moves the open panel to its resting frame beside the host at once (a panel still
    /// sliding in heads there instead); nothing while closing or without a host.
    void reposition();
    /// Closes every panel at once, without a slide (the application is quitting).
    void closeImmediately();

    /// The kind last shown; empty once a hide has started.
    std::optional<DetailPanelKind> kind() const { return m_kind; }
    /// A panel is current: open, or closing until its exit ends.
    bool hasPanel() const { return m_current != nullptr; }
    /// The current panel is sliding away.
    bool isAnimatingOut() const;
    /// The current panel's window, for tests and the screenshot run.
    DetailFlyoutSurface* panel() const;
    /// Panels still on screen: the current one and those finishing their exit.
    int panelCount() const;

    /// The curves of the entrance and crossfade, and of the exit.
    static QEasingCurve entranceCurve();
    static QEasingCurve exitCurve();

signals:
    /// `kind` changed (a panel opened on or switched to another kind, or a hide started).
    void kindChanged();

private:
    struct Panel;

    std::optional<Host> readHost() const;
    void setKind(std::optional<DetailPanelKind> kind);
    void open(DetailPanelKind kind, QObject* viewModel, const Host& host);
    void crossfade(DetailPanelKind kind, QObject* viewModel, const Host& host);
    void retire(quint64 panelId);

    SurfaceFactory m_makeSurface;
    SlideFactory m_makeSlide;
    HostReader m_hostReader;
    QPointer<QWindow> m_hostWindow;
    std::unique_ptr<Panel> m_current;
    /// Panels replaced while closing; each is destroyed when its exit has ended.
    std::vector<std::unique_ptr<Panel>> m_retiring;
    std::optional<DetailPanelKind> m_kind;
};

} // namespace zelvix
