#pragma once

#include "DetailFlyoutPanel.h"
#include "details/DetailFlyoutSlide.h"
#include "details/DetailFlyoutSurface.h"

#include <QCoreApplication>

#include <memory>
#include <optional>
#include <vector>

namespace zelvix::test {

/// Records what the controller asks of one panel's window.
struct FakeFlyoutSurface : DetailFlyoutSurface
{
    bool showContent(DetailPanelKind kind, QObject* viewModel) override
    {
        const bool had = !pages.empty();
        if (had)
            outgoing = pages.back();
        pages.push_back(kind);
        viewModels.push_back(viewModel);
        outgoingOpacity = 1;
        return had;
    }
    void setOutgoingOpacity(double value) override { outgoingOpacity = value; }
    void endCrossfade() override
    {
        outgoing.reset();
        ++crossfadesEnded;
    }
    void setFrame(const QRect& rect) override { frame = rect; }
    void setOpacity(double value) override { opacity = value; }
    void setContentScale(double value) override { scale = value; }
    void orderFront() override { onScreen = true; }
    void orderOut() override { onScreen = false; }

    std::function<void()> onClose;
    /// Every page built, oldest first; a crossfade adds one.
    std::vector<DetailPanelKind> pages;
    std::vector<QObject*> viewModels;
    std::optional<DetailPanelKind> outgoing;
    double outgoingOpacity = 1;
    int crossfadesEnded = 0;
    QRect frame;
    double opacity = -1;
    double scale = -1;
    bool onScreen = false;
};

/// A motion that runs only when the test says so.
struct FakeFlyoutSlide : DetailFlyoutSlide
{
    void start(int ms, const QEasingCurve& c, Step s, std::function<void()> d) override
    {
        milliseconds = ms;
        curve = c;
        step = std::move(s);
        done = std::move(d);
        running = true;
        ++starts;
        step(0.0);
    }
    void stop() override
    {
        running = false;
        step = nullptr;
        done = nullptr;
    }
    bool isRunning() const override { return running; }

    /// Moves to `eased` progress.
    void advance(double eased)
    {
        if (step)
            step(eased);
    }
    /// Runs to the end: the last step, then `done`.
    void finish()
    {
        if (!running)
            return;
        running = false;
        auto s = std::move(step);
        auto d = std::move(done);
        step = nullptr;
        done = nullptr;
        if (s)
            s(1.0);
        if (d)
            d();
    }

    int milliseconds = 0;
    QEasingCurve curve;
    Step step;
    std::function<void()> done;
    bool running = false;
    int starts = 0;
};

/// A controller over fake windows and motions beside a host the test moves. Each panel gets
/// two motions, made in this order: the slide, then the crossfade.
class FlyoutRig
{
public:
    FlyoutRig()
        : panel(
              [this](std::function<void()> onClose) {
                  auto surface = std::make_unique<FakeFlyoutSurface>();
                  surface->onClose = std::move(onClose);
                  surfaces.push_back(surface.get());
                  return surface;
              },
              [this] {
                  auto slide = std::make_unique<FakeFlyoutSlide>();
                  slides.push_back(slide.get());
                  return slide;
              },
              [this] { return host; })
    {
    }

    FakeFlyoutSurface* surface(std::size_t i = 0) const { return surfaces.at(i); }
    /// The slide in and out of panel `i`.
    FakeFlyoutSlide* motion(std::size_t i = 0) const { return slides.at(2 * i); }
    /// The crossfade of panel `i`.
    FakeFlyoutSlide* fade(std::size_t i = 0) const { return slides.at(2 * i + 1); }
    /// Lets the queued release of closed panels run.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    std::optional<DetailFlyoutPanel::Host> host =
        DetailFlyoutPanel::Host{QRect(900, 40, 510, 840), QRect(0, 0, 1440, 900)};
    /// Raw pointers into what the controller owns; valid while it keeps the panel.
    std::vector<FakeFlyoutSurface*> surfaces;
    std::vector<FakeFlyoutSlide*> slides;
    DetailFlyoutPanel panel;
};

} // namespace zelvix::test
