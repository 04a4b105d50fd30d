#include "DetailFlyoutPanel.h"

#include "details/DetailFlyoutGeometry.h"
#include "DetailFlyoutWindow.h"
#include "clipboard/FrameSlide.h"
#include "MainThread.h"
#include "details/QtDetailFlyoutSlide.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace zelvix {

/// One flyout window with its two motions: the slide in or out, and the crossfade of an old
/// page over a new one. The controller keeps the frame and opacity it last gave the window.
struct DetailFlyoutPanel::Panel
{
    quint64 id = 0;
    std::unique_ptr<DetailFlyoutSurface> surface;
    std::unique_ptr<DetailFlyoutSlide> motion;
    std::unique_ptr<DetailFlyoutSlide> fade;
    QRect resting;
    /// 1 while the flyout rests on its host's left, -1 on its right.
    int towardHost = 1;
    QRect frame;
    double opacity = 0;
    bool animatingOut = false;

    void rest(const Host& host)
    {
        resting = DetailFlyoutGeometry::restingFrame(host.frame, host.screenArea);
        towardHost = DetailFlyoutGeometry::towardHost(host.frame, resting);
    }
    /// How far from where it rests the panel stands with `remaining` of its slide to go.
    int slideOffset(double remaining) const
    {
        return towardHost * int(std::lround(DetailFlyoutGeometry::kSlideDistance * remaining));
    }
    void place(const QRect& rect)
    {
        frame = rect;
        surface->setFrame(rect);
    }
    void fadeTo(double value)
    {
        opacity = value;
        surface->setOpacity(value);
    }
};


DetailFlyoutPanel& DetailFlyoutPanel::shared()
{
    static DetailFlyoutPanel panel(
        [](std::function<void()> onClose) -> std::unique_ptr<DetailFlyoutSurface> {
            return DetailFlyoutWindow::create(std::move(onClose));
        },
        [] { return std::make_unique<QtDetailFlyoutSlide>(); });
    // A panel's window must not outlive the window system the application leaves.
    static const bool closesOnQuit =
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &panel,
                         [] { panel.closeImmediately(); });
    Q_UNUSED(closesOnQuit);
    return panel;
}

DetailFlyoutPanel::DetailFlyoutPanel(SurfaceFactory makeSurface, SlideFactory makeSlide,
                                     HostReader hostReader, QObject* parent)
    : QObject(parent), m_makeSurface(std::move(makeSurface)), m_makeSlide(std::move(makeSlide)),
      m_hostReader(std::move(hostReader))
{
}

DetailFlyoutPanel::~DetailFlyoutPanel()
{
    // The shared flyout ends after the application: windows still open then belong to a window
    // system that has gone, and are left to the end of the process rather than destroyed.
    if (!QCoreApplication::instance()) {
        for (auto& panel : m_retiring)
            (void)panel.release();
        (void)m_current.release();
    }
}

QEasingCurve DetailFlyoutPanel::entranceCurve()
{
    return FrameSlide::cubicBezier({0.22, 1.0}, {0.36, 1.0});
}

QEasingCurve DetailFlyoutPanel::exitCurve()
{
    return FrameSlide::cubicBezier({0.4, 0.0}, {0.6, 1.0});
}

void DetailFlyoutPanel::setHostWindow(QWindow* window)
{
    m_hostWindow = window;
}

std::optional<DetailFlyoutPanel::Host> DetailFlyoutPanel::readHost() const
{
    if (m_hostReader)
        return m_hostReader();
    if (!m_hostWindow)
        return std::nullopt;
    QScreen* screen = m_hostWindow->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return Host{m_hostWindow->frameGeometry(),
                screen ? std::optional<QRect>(screen->availableGeometry()) : std::nullopt};
}

bool DetailFlyoutPanel::isAnimatingOut() const
{
    return m_current && m_current->animatingOut;
}

DetailFlyoutSurface* DetailFlyoutPanel::panel() const
{
    return m_current ? m_current->surface.get() : nullptr;
}

int DetailFlyoutPanel::panelCount() const
{
    return int(m_retiring.size()) + (m_current ? 1 : 0);
}

void DetailFlyoutPanel::setKind(std::optional<DetailPanelKind> kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    emit kindChanged();
}

void DetailFlyoutPanel::show(DetailPanelKind kind, QObject* viewModel)
{
    const std::optional<Host> host = readHost();
    if (!host)
        return;
    if (m_current && !m_current->animatingOut) {
        setKind(kind);
        crossfade(kind, viewModel, *host);
        return;
    }
    open(kind, viewModel, *host);
}

void DetailFlyoutPanel::open(DetailPanelKind kind, QObject* viewModel, const Host& host)
{
    static quint64 nextId = 0;
    auto panel = std::make_unique<Panel>();
    Panel* p = panel.get();
    p->id = ++nextId;
    QPointer<DetailFlyoutPanel> self(this);
    // A close button hides its own panel only while it is the current one.
    p->surface = m_makeSurface([self, id = p->id] {
        if (self && self->m_current && self->m_current->id == id)
            self->hide(false);
    });
    if (!p->surface)
        return;
    p->motion = m_makeSlide();
    p->fade = m_makeSlide();

    // A panel still closing finishes its exit on its own and is destroyed after it.
    if (m_current)
        m_retiring.push_back(std::move(m_current));
    m_current = std::move(panel);
    setKind(kind);

    p->rest(host);
    p->surface->showContent(kind, viewModel);
    p->place(p->resting.translated(p->slideOffset(1.0), 0));
    p->fadeTo(0);
    p->surface->setContentScale(kEntranceScale);
    p->surface->orderFront();
    // The slide heads for the resting frame as it is at each step, so a reposition during the
    // entrance is followed.
    p->motion->start(kEntranceMilliseconds, entranceCurve(),
                     [p](double eased) {
                         p->place(p->resting.translated(p->slideOffset(1.0 - eased), 0));
                         p->fadeTo(eased);
                         p->surface->setContentScale(kEntranceScale + (1.0 - kEntranceScale) * eased);
                     },
                     {});
}

void DetailFlyoutPanel::crossfade(DetailPanelKind kind, QObject* viewModel, const Host& host)
{
    Panel* p = m_current.get();
    p->rest(host);
    // A crossfade still running gives up its old page at once.
    if (p->fade->isRunning()) {
        p->fade->stop();
        p->surface->endCrossfade();
    }
    const bool hadContent = p->surface->showContent(kind, viewModel);
    if (!p->motion->isRunning())
        p->place(p->resting);
    if (!hadContent)
        return;
    p->surface->setOutgoingOpacity(1);
    p->fade->start(
        kCrossfadeMilliseconds, entranceCurve(),
        [p](double eased) { p->surface->setOutgoingOpacity(1.0 - eased); },
        [p] { p->surface->endCrossfade(); });
}

void DetailFlyoutPanel::hide(bool immediate)
{
    if (!m_current || m_current->animatingOut)
        return;
    Panel* p = m_current.get();
    p->animatingOut = true;
    setKind(std::nullopt);
    const QRect from = p->frame;
    const double startOpacity = p->opacity;
    QPointer<DetailFlyoutPanel> self(this);
    p->motion->start(
        immediate ? kImmediateExitMilliseconds : kExitMilliseconds, exitCurve(),
        [p, from, startOpacity](double eased) {
            p->place(from.translated(p->slideOffset(eased), 0));
            p->fadeTo(startOpacity * (1.0 - eased));
        },
        [self, p] {
            p->surface->orderOut();
            // Released later, never from inside its own motion.
            platform::runOnMainThread(self.data(), [self, id = p->id] {
                if (self)
                    self->retire(id);
            });
        });
}

void DetailFlyoutPanel::retire(quint64 id)
{
    if (m_current && m_current->id == id) {
        m_current.reset();
        return;
    }
    std::erase_if(m_retiring, [id](const std::unique_ptr<Panel>& panel) { return panel->id == id; });
}

void DetailFlyoutPanel::toggle(DetailPanelKind kind, QObject* viewModel)
{
    if (m_current && m_kind == kind)
        hide(false);
    else
        show(kind, viewModel);
}

void DetailFlyoutPanel::reposition()
{
    if (!m_current || m_current->animatingOut)
        return;
    const std::optional<Host> host = readHost();
    if (!host)
        return;
    Panel* p = m_current.get();
    p->rest(*host);
    if (!p->motion->isRunning())
        p->place(p->resting);
}

void DetailFlyoutPanel::closeImmediately()
{
    setKind(std::nullopt);
    std::vector<std::unique_ptr<Panel>> panels = std::move(m_retiring);
    m_retiring.clear();
    if (m_current)
        panels.push_back(std::move(m_current));
    for (const auto& panel : panels) {
        panel->motion->stop();
        panel->fade->stop();
        panel->surface->orderOut();
    }
}

} // namespace zelvix
