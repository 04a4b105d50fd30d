#include "CPUPageModel.h"
#include "DashboardStateStandIn.h"
#include "PageNotifications.h"
#include "preferences/Settings.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>

using namespace zelvix;

namespace {

CPUStats sample()
{
    CPUStats c;
    c.load = 0.42;
    c.userFraction = 0.30;
    c.systemFraction = 0.12;
    c.idleFraction = 0.58;
    c.coreCount = 4;
    c.loadAverages = {1.0, 1.5, 1.25};
    c.totalProcesses = 300;
    c.totalThreads = 1200;
    c.coreLoads = {0.1, 0.2, 0.3, 0.4};
    return c;
}

class CPUPageModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Settings::shared().setLanguage(AppLanguage::english);
        state.cpu = QVariant::fromValue(sample());
        state.cpuHistory = {0.2, 0.42};
        state.cpuUserHistory = {0.1, 0.3};
        state.cpuTemperatureCelsius = 55;
        state.uptimeSeconds = 3600;
        state.publish();
        model.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        model.setViewModel(&state);
    }

    /// Runs the announcements' queued work, as the event loop does after a sample.
    static void settle() { QCoreApplication::sendPostedEvents(); }

    DashboardStateStandIn state;
    CPUPageModel model;
};

TEST_F(CPUPageModelTest, ASecondSampleNotifiesOnlyTheFiguresItChanged)
{
    struct Case
    {
        const char* name;
        std::function<void(DashboardStateStandIn&)> change;
        QStringList fired;
    };
    const auto withCpu = [](std::function<void(CPUStats&)> edit) {
        return [edit](DashboardStateStandIn& s) {
            CPUStats c = sample();
            edit(c);
            s.cpu = QVariant::fromValue(c);
        };
    };
    const Case cases[] = {
        {"the same sample again", [](auto&) {}, {}},
        {"a load on the same whole percent", withCpu([](CPUStats& c) { c.load = 0.4204; }), {"load"}},
        {"another load", withCpu([](CPUStats& c) { c.load = 0.5; }), {"load", "loadFigure", "ringLabel"}},
        {"a load past the warning mark", withCpu([](CPUStats& c) { c.load = 0.8; }),
         {"load", "loadFigure", "ringColor", "ringLabel"}},
        {"another user share", withCpu([](CPUStats& c) { c.userFraction = 0.25; }), {"legend"}},
        {"one core busier", withCpu([](CPUStats& c) { c.coreLoads[2] = 0.9; }), {"cores"}},
        {"another core count", withCpu([](CPUStats& c) { c.coreLoads << 0.5; }), {"cores", "coresLabel"}},
        {"more threads", withCpu([](CPUStats& c) { c.totalThreads = 1300; }), {"processesThreadsCard"}},
        {"another one-minute average", withCpu([](CPUStats& c) { c.loadAverages.one = 2.0; }),
         {"loadAverageCard"}},
        {"a longer history", [](auto& s) { s.cpuUserHistory << 0.2; }, {"chartSamples"}},
        {"a warmer processor", [](auto& s) { s.cpuTemperatureCelsius = 70; }, {"temperatureCard"}},
        {"a lost temperature", [](auto& s) { s.cpuTemperatureCelsius = qQNaN(); }, {"temperatureCard"}},
        {"a day later", [](auto& s) { s.uptimeSeconds = 3600 + 86400; }, {"uptimeCard"}},
        {"the processor record lost",
         [](auto& s) { s.cpu = QVariant(); },
         {"cores", "coresLabel", "chartSamples", "hasSample", "legend", "load", "loadAverageCard", "loadFigure",
          "processesThreadsCard", "ringColor", "ringLabel", "temperatureCard", "topologyCard", "uptimeCard"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        settle();
        ASSERT_TRUE(model.hasSample());
        test::PageNotifications notifications(model);
        c.change(state);
        state.publish();
        settle();
        QStringList expected = c.fired;
        expected.sort();
        EXPECT_EQ(notifications.fired(), expected);
    }
}

TEST_F(CPUPageModelTest, ASampleIsWorkedOutOnceAfterItsAnnouncements)
{
    settle();
    test::PageNotifications notifications(model);
    CPUStats next = sample();
    next.load = 0.6;
    state.cpu = QVariant::fromValue(next);
    state.cpuHistory << 0.6;
    // The state announces the record and each history on its own, as a sample arrives.
    emit state.cpuChanged();
    emit state.cpuHistoryChanged();
    emit state.cpuUserHistoryChanged();
    EXPECT_EQ(model.load(), 0.42);
    settle();
    EXPECT_EQ(model.load(), 0.6);
    EXPECT_EQ(model.loadFigure(), QStringLiteral("60.0 %"));
    EXPECT_EQ(notifications.fired(), (QStringList{"load", "loadFigure", "ringLabel"}));
}

TEST_F(CPUPageModelTest, ThePageMatchesItsPresenterAndFollowsTheLanguage)
{
    EXPECT_EQ(model.content(),
              CPUPageModel::contentOf(sample(), 55.0, 3600.0, {0.1, 0.3}, {0.2, 0.42},
                                      QLocale(QLocale::English, QLocale::UnitedStates)));
    EXPECT_EQ(model.legend().at(1).label, QStringLiteral("User"));
    test::PageNotifications notifications(model);
    Settings::shared().setLanguage(AppLanguage::polish);
    settle();
    EXPECT_NE(model.legend().at(1).label, QStringLiteral("User"));
    EXPECT_TRUE(notifications.fired().contains(QStringLiteral("legend")));
    Settings::shared().setLanguage(AppLanguage::english);

    CPUPageModel detached;
    EXPECT_FALSE(detached.hasSample());
    EXPECT_FALSE(detached.chipName().isEmpty());
}

} // namespace

// A section scrolled out of the page's view keeps what it showed while samples come; back in
// view it shows the newest sample, and only the figures that changed since are announced.
TEST_F(CPUPageModelTest, ASectionOutOfViewKeepsItsFiguresUntilItComesBack)
{
    settle();
    model.setLoadInView(false);
    model.setCoresInView(false);
    const QList<CoreCell> shownCores = model.cores();
    CPUStats next = sample();
    next.load = 0.6;
    next.coreLoads[2] = 0.9;
    next.totalThreads = 1300;
    state.cpu = QVariant::fromValue(next);
    state.cpuUserHistory << 0.5;
    {
        test::PageNotifications notifications(model);
        state.publish();
        settle();
        EXPECT_EQ(notifications.fired(), (QStringList{"processesThreadsCard"}));
        EXPECT_EQ(model.load(), 0.42);
        EXPECT_EQ(model.cores(), shownCores);
    }
    {
        test::PageNotifications notifications(model);
        model.setLoadInView(true);
        EXPECT_EQ(notifications.fired(),
                  (QStringList{"chartSamples", "load", "loadFigure", "loadInView", "ringLabel"}));
        EXPECT_EQ(model.loadFigure(), QStringLiteral("60.0 %"));
    }
    {
        test::PageNotifications notifications(model);
        model.setCoresInView(true);
        EXPECT_EQ(notifications.fired(), (QStringList{"cores", "coresInView"}));
    }
    EXPECT_EQ(model.content(),
              CPUPageModel::contentOf(next, 55.0, 3600.0, {0.1, 0.3, 0.5}, {0.2, 0.42},
                                      QLocale(QLocale::English, QLocale::UnitedStates)));
}
