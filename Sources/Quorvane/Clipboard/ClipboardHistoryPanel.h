#pragma once

#include "clipboard/ClipboardPanelSurface.h"
#include "clipboard/ClipboardPanelTimer.h"

#include <QObject>
#include <QRect>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class QJSEngine;
class QQmlEngine;

namespace zelvix {

/// The floating clipboard strip at the bottom centre of the main screen: opens with a
/// slide, closes by itself 5 s after opening (3 s after the pointer left) unless the
/// pointer rests on it or it is pinned, and slides away when it closes. It never takes
/// focus from the application the user works in. Main thread only.
class ClipboardHistoryPanel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// True from `show()` until the closing slide has ended.
    Q_PROPERTY(bool isShown READ isShown NOTIFY isShownChanged)

public:
    /// A screen's whole area and the part left by panels and docks, y down.
    struct ScreenFrames
    {
        QRect frame;
        QRect visibleFrame;
    };
    using ScreenProvider = std::function<std::optional<ScreenFrames>()>;
    using SurfaceFactory =
        std::function<std::unique_ptr<ClipboardPanelSurface>(ClipboardPanelSurface::Callbacks)>;

    /// Seconds before an untouched strip closes.
    static constexpr double kVisibleDuration = 5.0;
    /// Seconds before the strip closes after the pointer left it.
    static constexpr double kGraceAfterHoverDuration = 3.0;
    static constexpr double kCornerRadius = 18.0;

    /// The application's strip, showing the shared history on the desktop.
    static ClipboardHistoryPanel& shared();
    /// The same process-wide object for every QML engine, which never owns it.
    static ClipboardHistoryPanel* create(QQmlEngine*, QJSEngine*);

    ClipboardHistoryPanel(SurfaceFactory makeSurface, ScreenProvider mainScreen,
                          std::unique_ptr<ClipboardPanelTimer> dismissTimer, QObject* parent = nullptr);
    ~ClipboardHistoryPanel() override;

    /// Opens the strip; when it is already open, only gives it another 5 s.
    Q_INVOKABLE void show();
    /// Closes the strip with the closing slide; nothing when closed or closing.
    Q_INVOKABLE void hide();
    /// Closes the strip at once, without the slide; the application's strip does this when
    /// the application quits, while the window system is still there.
    void closeImmediately();

    bool isShown() const { return m_panel != nullptr; }
    bool isAnimatingOut() const { return m_isAnimatingOut; }
    bool isPointerInside() const { return m_isPointerInside; }
    ClipboardPanelSurface* panel() const { return m_panel.get(); }
    const ClipboardPanelTimer& dismissTimer() const { return *m_dismissTimer; }

    /// The screen the user works on: that of the focused window, else the one under
    /// the pointer, else the primary screen; absent without any screen.
    static std::optional<ScreenFrames> mainScreenFrames();

signals:
    void isShownChanged();

private:
    void scheduleDismiss(double seconds);
    void pointerDidChange(bool isInside);
    void release();

    SurfaceFactory m_makeSurface;
    ScreenProvider m_mainScreen;
    std::unique_ptr<ClipboardPanelTimer> m_dismissTimer;
    std::unique_ptr<ClipboardPanelSurface> m_panel;
    bool m_isAnimatingOut = false;
    bool m_isPointerInside = false;
    bool m_showWhenClosed = false;
};

} // namespace zelvix
