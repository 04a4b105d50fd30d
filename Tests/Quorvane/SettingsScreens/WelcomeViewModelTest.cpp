#include "EventWait.h"
#include "WelcomeViewModel.h"
#include "RecordingPermissionRequests.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

class WelcomeViewModelTest : public ::testing::Test
{
protected:
    std::shared_ptr<test::RecordingPermissionRequests> m_requests =
        std::make_shared<test::RecordingPermissionRequests>();
};

} // namespace

TEST_F(WelcomeViewModelTest, ShowingProbesNotificationsThenFullDiskAccessButNotAutomation)
{
    m_requests->notification = PermissionState::denied;
    m_requests->fullDiskAccess = true;
    WelcomeViewModel model(m_requests);
    EXPECT_EQ(model.notificationState(), PermissionState::unknown);
    EXPECT_EQ(model.diskAccessState(), PermissionState::unknown);

    model.refresh();
    ASSERT_TRUE(test::waitUntil([&] { return model.diskAccessState() != PermissionState::unknown; }));
    EXPECT_EQ(model.notificationState(), PermissionState::denied);
    EXPECT_EQ(model.diskAccessState(), PermissionState::granted);
    EXPECT_EQ(model.automationState(), PermissionState::unknown);
    EXPECT_EQ(m_requests->calls(),
              (QStringList{QStringLiteral("notificationState"), QStringLiteral("checkFullDiskAccess")}));
}

TEST_F(WelcomeViewModelTest, CustomizeSwitchesModeOnceAndTheHostResetsIt)
{
    WelcomeViewModel model(m_requests);
    QSignalSpy changed(&model, &WelcomeViewModel::modeChanged);
    EXPECT_EQ(model.mode(), WelcomeViewModel::Mode::choosing);
    EXPECT_EQ(model.modeName(), QStringLiteral("choosing"));
    model.customize();
    EXPECT_EQ(model.mode(), WelcomeViewModel::Mode::customizing);
    EXPECT_TRUE(model.isCustomizing());
    model.customize();
    EXPECT_EQ(changed.size(), 1);
    model.setModeName(QStringLiteral("choosing"));
    EXPECT_EQ(model.mode(), WelcomeViewModel::Mode::choosing);
    model.setModeName(QStringLiteral("other"));
    EXPECT_EQ(model.mode(), WelcomeViewModel::Mode::choosing);
    EXPECT_TRUE(m_requests->calls().isEmpty());
}

TEST_F(WelcomeViewModelTest, ContinueWithEverythingFiresAllThreeRequestsAndFinishesAtOnce)
{
    m_requests->holdAutomation = true;
    auto model = std::make_unique<WelcomeViewModel>(m_requests);
    QSignalSpy finished(model.get(), &WelcomeViewModel::finished);
    model->continueWithEverythingEnabled();
    // Finished while the prompts are still open.
    EXPECT_EQ(finished.size(), 1);
    EXPECT_EQ(model->diskAccessState(), PermissionState::denied);
    ASSERT_TRUE(
        test::waitUntil([&] { return m_requests->calls().contains(QStringLiteral("requestAutomation")); }));
    const QStringList calls = m_requests->calls();
    EXPECT_EQ(calls.mid(0, 1), QStringList{QStringLiteral("requestNotifications")});
    for (const char* call : {"requestAutomation", "openFullDiskAccess", "checkFullDiskAccess"})
        EXPECT_TRUE(calls.contains(QLatin1String(call))) << call;
    EXPECT_LT(calls.indexOf(QStringLiteral("openFullDiskAccess")),
              calls.indexOf(QStringLiteral("checkFullDiskAccess")));

    // The screen goes away; the prompts' answers arrive later and are dropped.
    model.reset();
    m_requests->releaseAutomation();
    test::spinFor(std::chrono::milliseconds(300));
}

TEST_F(WelcomeViewModelTest, EachRowAsksForItsOwnPermission)
{
    m_requests->notification = PermissionState::unknown;
    m_requests->notificationAfterRequest = PermissionState::denied;
    m_requests->automation = PermissionState::denied;
    WelcomeViewModel model(m_requests);
    QSignalSpy finished(&model, &WelcomeViewModel::finished);

    model.requestNotifications();
    ASSERT_TRUE(test::waitUntil([&] { return model.notificationState() == PermissionState::denied; }));
    model.requestAutomation();
    ASSERT_TRUE(test::waitUntil([&] { return model.automationState() == PermissionState::denied; }));
    // A retry that the user allows.
    m_requests->automation = PermissionState::granted;
    model.requestAutomation();
    ASSERT_TRUE(test::waitUntil([&] { return model.automationState() == PermissionState::granted; }));
    model.openFullDiskAccessSettings();
    EXPECT_EQ(model.diskAccessState(), PermissionState::denied);
    EXPECT_TRUE(finished.isEmpty());

    // Skipping leaves without asking anything.
    const qsizetype asked = m_requests->calls().size();
    model.finish();
    EXPECT_EQ(finished.size(), 1);
    EXPECT_EQ(m_requests->calls().size(), asked);
}

TEST_F(WelcomeViewModelTest, WithoutPrivacyGrantsContinuingAsksOnlyForNotifications)
{
    m_requests->privacyGrants = false;
    WelcomeViewModel model(m_requests);
    EXPECT_FALSE(model.hasPrivacyGrants());
    QSignalSpy finished(&model, &WelcomeViewModel::finished);
    model.continueWithEverythingEnabled();
    EXPECT_EQ(finished.size(), 1);
    // Nothing runs on a worker here: the calls are all made once the notification answer is in.
    ASSERT_TRUE(test::waitUntil([&] { return m_requests->calls().contains(QStringLiteral("notificationState")); }));
    EXPECT_EQ(m_requests->calls(),
              (QStringList{QStringLiteral("requestNotifications"), QStringLiteral("notificationState")}));
    EXPECT_TRUE(WelcomeViewModel(std::make_shared<test::RecordingPermissionRequests>()).hasPrivacyGrants());
}
