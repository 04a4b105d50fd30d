#include "FakeNotificationCenter.h"
#include "preferences/Settings.h"
#include "TamperedFeedFixture.h"
#include "TemporarySettings.h"
#include "UpdateBannerModel.h"
#include "updater/UpdateBannerPresenter.h"
#include "updater/UpdateChecker.h"
#include "UrlOpener.h"

namespace zelvix {
namespace {

using Presenter = UpdateBannerPresenter::CardState;

TEST(UpdateBannerPresenterTest, NotesPreferReleaseNotesEvenWhenEmptyAndShowFourAtMost)
{
    UpdateManifest manifest;
    manifest.highlights = QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                      QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
    EXPECT_EQ(UpdateBannerPresenter::notes(manifest), manifest.highlights.mid(0, 4));
    manifest.releaseNotes = QStringList();
    EXPECT_TRUE(UpdateBannerPresenter::notes(manifest).isEmpty());
    manifest.releaseNotes = QStringList{QStringLiteral("only")};
    EXPECT_EQ(UpdateBannerPresenter::notes(manifest), QStringList{QStringLiteral("only")});
}

TEST(UpdateBannerPresenterTest, PercentageIsClampedThenTruncated)
{
    const struct
    {
        double fraction;
        double bar;
        int percent;
    } cases[] = {{0.999, 0.999, 99}, {1.3, 1.0, 100}, {-0.2, 0.0, 0}, {0.5, 0.5, 50}, {0.0, 0.0, 0}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(UpdateBannerPresenter::barValue(c.fraction), c.bar) << c.fraction;
        EXPECT_EQ(UpdateBannerPresenter::percent(c.fraction), c.percent) << c.fraction;
    }
    Settings::shared().setLanguage(AppLanguage::english);
    EXPECT_EQ(UpdateBannerPresenter::stageText(UpdateProgress::downloading(0.999)),
              QStringLiteral("Downloading… 99%"));
    EXPECT_EQ(UpdateBannerPresenter::stageText(UpdateProgress::of(UpdateProgress::Stage::relaunching)),
              QStringLiteral("Ready — Zelvix will relaunch."));
}

TEST(UpdateBannerPresenterTest, FourCardStates)
{
    const struct
    {
        bool updating;
        bool progress;
        bool error;
        Presenter state;
    } cases[] = {
        {false, false, false, Presenter::offer},  {false, true, false, Presenter::offer},
        {true, true, false, Presenter::updating}, {true, true, true, Presenter::updating},
        {false, false, true, Presenter::failed},  {true, false, false, Presenter::starting},
        {true, false, true, Presenter::starting},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpdateBannerPresenter::cardState(c.updating, c.progress, c.error), c.state);
}

TEST(UpdateBannerPresenterTest, OnlyARunShowingItsProgressDisablesTheActions)
{
    EXPECT_TRUE(UpdateBannerPresenter::actionsEnabled(Presenter::offer));
    EXPECT_TRUE(UpdateBannerPresenter::actionsEnabled(Presenter::starting));
    EXPECT_FALSE(UpdateBannerPresenter::actionsEnabled(Presenter::updating));
}

class RecordingOpener final : public UrlOpener
{
public:
    QList<QUrl> opened;

protected:
    bool openChecked(const QUrl& url) override
    {
        opened.append(url);
        return true;
    }
};

TEST(UrlOpenerTest, OnlyHttpsLinksOpen)
{
    const struct
    {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://127.0.0.1/changes", true},
        {"HTTPS://127.0.0.1/changes", true},
        {"http://127.0.0.1/changes", false},
        {"file:///etc/passwd", false},
        {"zelvix://open", false},
        {"javascript:alert(1)", false},
        {"https:///no-host", false},
        {"", false},
    };
    for (const auto& c : cases) {
        RecordingOpener opener;
        EXPECT_EQ(opener.open(QUrl(QString::fromLatin1(c.url))), c.opens) << c.url;
        EXPECT_EQ(opener.opened.size(), c.opens ? 1 : 0) << c.url;
    }
}

TEST(UpdateBannerModelTest, FollowsTheCheckerThroughAFailedRunAndSkips)
{
    test::TamperedFeedFixture f({QStringLiteral("Faster scans")},
                                QUrl(QStringLiteral("http://127.0.0.1/changes")));
    UpdateChecker& checker = *f.checker;
    Settings& settings = f.store.settings();
    const UpdateManifest& manifest = f.manifest;
    RecordingOpener opener;
    UpdateBannerModel banner(checker, settings, opener);
    EXPECT_FALSE(banner.offered());

    Settings::shared().setLanguage(AppLanguage::english);
    checker.checkNow(CheckReason::scheduled);
    ASSERT_TRUE(test::waitUntil([&] { return banner.offered(); }));
    EXPECT_EQ(banner.title(), QStringLiteral("Zelvix 2.0.0 is available"));
    EXPECT_EQ(banner.notes(), QStringList{QStringLiteral("Faster scans")});
    EXPECT_EQ(banner.state(), UpdateBannerModel::Stage::Offer);
    EXPECT_TRUE(banner.hintVisible());

    // The change log is plain http here: it does not open; the https download does.
    banner.openChangelog();
    banner.openDownload();
    EXPECT_EQ(opener.opened, QList<QUrl>{manifest.downloadURL});

    QList<UpdateBannerModel::Stage> states;
    QObject::connect(&banner, &UpdateBannerModel::stateChanged, [&] {
        if (states.isEmpty() || states.last() != banner.state())
            states.append(banner.state());
        if (banner.state() == UpdateBannerModel::Stage::Updating) {
            EXPECT_FALSE(banner.closeEnabled());
        }
    });
    banner.update();
    ASSERT_TRUE(test::waitUntil([&] { return banner.state() == UpdateBannerModel::Stage::Failed; }));
    EXPECT_TRUE(states.contains(UpdateBannerModel::Stage::Updating));
    EXPECT_EQ(banner.errorText(), UpdateInstallError(UpdateInstallError::Kind::hashMismatch).description());
    EXPECT_TRUE(banner.closeEnabled());
    EXPECT_FALSE(banner.hintVisible());

    banner.skip();
    EXPECT_EQ(settings.skippedUpdateVersion(), QStringLiteral("2.0.0"));
    EXPECT_FALSE(banner.offered());
}

} // namespace
} // namespace zelvix
