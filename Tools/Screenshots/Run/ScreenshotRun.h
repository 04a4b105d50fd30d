#pragma once

#include "ScreenshotOptions.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QImage;
class QQuickWindow;
class QTimer;

namespace zelvix {

/// Where one language's images of a capture go: `<directory>/<name>-<code>.png`.
class ScreenshotTarget
{
public:
    ScreenshotTarget(QString directory, AppLanguage language);

    AppLanguage language() const { return m_language; }
    QString path(const QString& name) const;
    /// Saves `image` at `path(name)`; a null image or a failed write is reported on the
    /// console and answered false, and the run goes on.
    bool save(const QImage& image, const QString& name) const;

private:
    QString m_directory;
    AppLanguage m_language;
};

/// The screenshot run (`QuorvaneScreenshots --screenshots DIR`): a list of steps and captures taken one after
/// the other on the main thread. A capture is taken once per language of its coverage: the
/// run switches the interface language, lets the screen settle, then hands the capture a
/// `ScreenshotTarget` for that language. Each part of the window adds its own captures
/// (`WindowActionsScreenshots::add`, `SettingsScreenshots::add`, ...) before `start`; the
/// interface language is put back at the end. Held by shared pointer while it runs.
class ScreenshotRun : public std::enable_shared_from_this<ScreenshotRun>
{
public:
    using Next = std::function<void()>;

    /// Time for a screen to redraw and lay itself out again after the language changed.
    static constexpr int kLanguageSettleMilliseconds = 1000;

    static std::shared_ptr<ScreenshotRun> create(ScreenshotOptions options);
    ~ScreenshotRun();

    const ScreenshotOptions& options() const { return m_options; }

    /// Runs `action` once, `delayMilliseconds` after the previous step ended; without an
    /// action it only waits (for springs to settle, a sample to arrive).
    void step(int delayMilliseconds, std::function<void()> action);
    /// Runs `action` once; the run goes on when it calls `next` (exactly once).
    void asyncStep(std::function<void(Next next)> action);
    /// For each language of `coverage`: switches to it, waits `settleMilliseconds`, calls `take`.
    void capture(ScreenshotCoverage coverage, int settleMilliseconds,
                 std::function<void(const ScreenshotTarget&)> take);
    /// For each language of `coverage`: switches to it and calls `take`, which calls `next`
    /// (exactly once) when that language's images are saved.
    void captureAsync(ScreenshotCoverage coverage,
                      std::function<void(const ScreenshotTarget&, Next next)> take);
    /// The common capture: the whole of `window` as `<name>-<code>.png`, per language.
    void captureWindow(QQuickWindow* window, const QString& name,
                       ScreenshotCoverage coverage = ScreenshotCoverage::everyLanguage,
                       int settleMilliseconds = kLanguageSettleMilliseconds);

    /// Runs every step in order, puts the interface language back, then calls `finished`.
    void start(Next finished);

private:
    explicit ScreenshotRun(ScreenshotOptions options);
    void runNext();
    /// Goes on from step `index` when it is still the one running (a step given up on by the
    /// watch may still call its `next` later).
    void stepEnded(std::size_t index);
    void giveUpOnAStalledStep();

    ScreenshotOptions m_options;
    std::vector<std::function<void(Next)>> m_steps;
    std::size_t m_index = 0;
    Next m_finished;
    AppLanguage m_languageBefore = AppLanguage::english;
    std::chrono::steady_clock::time_point m_stepStarted;
    std::unique_ptr<QTimer> m_watch;
    /// Set once the last step has ended: a step given up on that goes on late finds the run over.
    bool m_done = false;
};

} // namespace zelvix
