#include "ActionsPresenter.h"
#include "texts/Text.h"
#include "design/Tint.h"
#include "TintColor.h"
#include "fake/FakeRunningApplicationList.h"

#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace zelvix;

namespace {

platform::RunningApplication application(qint32 pid, platform::ActivationPolicy policy,
                                         std::optional<QString> entry = std::nullopt)
{
    platform::RunningApplication app;
    app.pid = pid;
    app.processName = QStringLiteral("app%1").arg(pid);
    app.activationPolicy = policy;
    app.bundleURL = entry;
    return app;
}

DashboardProcessItem row(int id, double cpu, std::uint64_t startTime = 0)
{
    ProcessInfoEntry entry;
    entry.id = id;
    entry.startTime = startTime;
    entry.name = "p";
    entry.cpuPercent = cpu;
    entry.memoryPercent = 1.0;
    entry.memoryBytes = 0;
    return DashboardProcessItem(entry);
}

class HandClock final : public MonitorClock
{
public:
    TimePoint now() override { return at; }
    void sleep(std::chrono::nanoseconds d) override
    {
        at += std::chrono::duration_cast<std::chrono::steady_clock::duration>(d);
    }
    TimePoint at{};
};

} // namespace

TEST(ActionsPresenterTest, AnApplicationsRowIsLookedUpOnceWhileItsProcessLivesAnyOtherEveryHalfMinute)
{
    using namespace std::chrono_literals;
    platform::FakeRunningApplicationList applications;
    platform::RunningApplication editor = application(10, platform::ActivationPolicy::regular);
    editor.startTime = 500;
    applications.setApplications({editor});
    HandClock clock;
    ActionsPresenter presenter(applications, clock);
    const QList<int> none;
    struct Sample
    {
        int pid;
        std::uint64_t startTime;
        TopProcess::ActionArea expected;
        int lookupsAfter;
    };
    // One row a sample, 8 s apart, as the dashboard draws them.
    const std::vector<Sample> samples = {
        {10, 500, TopProcess::ActionArea::RestartAndQuit, 1},
        {10, 500, TopProcess::ActionArea::RestartAndQuit, 1},
        {11, 600, TopProcess::ActionArea::NoButtons, 2},
        {11, 600, TopProcess::ActionArea::NoButtons, 2},
        {10, 500, TopProcess::ActionArea::RestartAndQuit, 2},
        {11, 600, TopProcess::ActionArea::NoButtons, 2},
        {11, 600, TopProcess::ActionArea::NoButtons, 3},      // 32 s after its answer
        {10, 500, TopProcess::ActionArea::RestartAndQuit, 3}, // 56 s after its answer
    };
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Sample& s = samples[i];
        EXPECT_EQ(presenter.topProcessRow(row(s.pid, 5, s.startTime), none, none).actionArea, s.expected)
            << i;
        EXPECT_EQ(applications.lookups(), s.lookupsAfter) << i;
        clock.at += 8s;
    }
    // The pid is taken by another process, which is no application.
    applications.setApplications({});
    EXPECT_EQ(presenter.topProcessRow(row(10, 5, 900), none, none).actionArea,
              TopProcess::ActionArea::NoButtons);
    EXPECT_EQ(applications.lookups(), 4);
    // Without a start time (the banner's icon) the answer serves half a minute only.
    EXPECT_FALSE(presenter.isRegularApplication(10));
    EXPECT_EQ(applications.lookups(), 4);
}

TEST(ActionsPresenterTest, OnlyRegularApplicationsGetRestartAndQuit)
{
    platform::FakeRunningApplicationList applications;
    applications.setApplications({application(10, platform::ActivationPolicy::regular),
                                  application(11, platform::ActivationPolicy::accessory)});
    ActionsPresenter presenter(applications);
    const QList<int> none;
    EXPECT_EQ(presenter.topProcessRow(row(10, 5), none, none).actionArea, TopProcess::ActionArea::RestartAndQuit);
    EXPECT_EQ(presenter.topProcessRow(row(11, 5), none, none).actionArea, TopProcess::ActionArea::NoButtons);
    EXPECT_EQ(presenter.topProcessRow(row(12, 5), none, none).actionArea, TopProcess::ActionArea::NoButtons);
    // Hung or restarting rows show their own controls whatever the process is.
    EXPECT_EQ(presenter.topProcessRow(row(10, 95), QList<int>{10}, none).actionArea, TopProcess::ActionArea::ForceQuit);
    EXPECT_EQ(presenter.topProcessRow(row(10, 95), QList<int>{10}, QList<int>{10}).actionArea,
              TopProcess::ActionArea::Spinner);
    // The application itself gets no buttons, though the desktop lists it.
    const qint32 self = qint32(QCoreApplication::applicationPid());
    applications.setApplications({application(self, platform::ActivationPolicy::regular)});
    EXPECT_EQ(presenter.topProcessRow(row(self, 5), none, none).actionArea, TopProcess::ActionArea::NoButtons);
    const TopProcessRowItem hot = presenter.topProcessRow(row(12, 90.0), none, none);
    EXPECT_EQ(hot.cpuText, "90% CPU");
    EXPECT_TRUE(hot.dotIsRed);
    EXPECT_EQ(hot.note, TopProcess::Note::HighCPU);
}

TEST(ActionsPresenterTest, IconComesFromTheLauncherEntry)
{
    QTemporaryDir folder;
    const QString iconPath = folder.filePath("icon.png");
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(iconPath));
    const QString entryPath = folder.filePath("editor.desktop");
    QFile entry(entryPath);
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Editor\nExec=editor\nIcon=" + iconPath.toUtf8() +
                "\n");
    entry.close();

    platform::FakeRunningApplicationList applications;
    applications.setApplications({application(20, platform::ActivationPolicy::regular, entryPath),
                                  application(21, platform::ActivationPolicy::regular)});
    ActionsPresenter presenter(applications);
    EXPECT_TRUE(presenter.applicationIcon(20).startsWith("data:image/png;base64,"));
    EXPECT_EQ(presenter.applicationIcon(21), ""); // no launcher entry: the "exec" tile
    EXPECT_EQ(presenter.applicationIcon(22), "");
}

TEST(ActionsPresenterTest, RowsKeepTheRecordsAsHandedOver)
{
    platform::FakeRunningApplicationList applications;
    ActionsPresenter presenter(applications, HostAvailability::everything());
    const QList<DashboardProcessItem> top = {row(1, 0), row(2, 0), row(3, 0)};
    EXPECT_EQ(presenter.displayProcesses({}, QList<int>{3, 1}, top), (QList<DashboardProcessItem>{top[0], top[2]}));
    const QList<DashboardProcessItem> hung = {row(9, 0)};
    EXPECT_EQ(presenter.displayProcesses(hung, QList<int>{3}, top), hung);
    EXPECT_EQ(presenter.actionRows().size(), 26);
    EXPECT_EQ(presenter.actionRows().at(13).argument, "/");
    EXPECT_EQ(presenter.actionRows().at(0).titleKey, "actionCleanCaches");
    EXPECT_TRUE(presenter.containsKey(QStringList{"emptyTrash"}, "emptyTrash"));
    EXPECT_FALSE(presenter.containsKey(QStringList{"emptyTrash"}, "cleanCaches"));
    EXPECT_EQ(presenter.smartDiskStyle(SmartDiskAlertKind::heavyTrash).action, SmartDiskBanner::Action::EmptyTrash);
    EXPECT_EQ(presenter.smartDiskStyle(SmartDiskAlertKind(99)), SmartDiskStyleItem{});
    // The banner draws its alert's accent, and nothing for what is no alert.
    EXPECT_EQ(presenter.smartDiskStyle(SmartDiskAlertKind::heavyTrash).accentColor(), Tints::color(Tint::orange));
    EXPECT_EQ(presenter.smartDiskStyle(SmartDiskAlertKind(99)).accentColor(), QColor(Qt::transparent));
    EXPECT_EQ(presenter.restartServices(),
              (QList<RestartServiceItem>{{RestartableService::finder, "Finder"},
                                         {RestartableService::dock, "Dock"},
                                         {RestartableService::systemUIServer, "SystemUIServer"}}));
    EXPECT_EQ(presenter.unavailableLine({}), QString());

    // A machine without a facility loses its rows and the buttons of what does not run there.
    const ActionsPresenter bare(applications, HostAvailability().withService(RestartableService::dock));
    EXPECT_EQ(bare.actionRows().size(), 16);
    EXPECT_EQ(bare.restartServices(), (QList<RestartServiceItem>{{RestartableService::dock, "Dock"}}));
    EXPECT_TRUE(bare.unavailableLine({}).endsWith("Finder, SystemUIServer: " + t("notAvailableOnThisSystem"_key)));
}

// QML hands an enumeration over as any number; one that is no case of it gets nothing.
TEST(ActionsPresenterTest, ANumberThatIsNoCaseIsRefused)
{
    platform::FakeRunningApplicationList applications;
    const ActionsPresenter presenter(applications);
    using Subject = ActionConfirmationSubjects::Subject;
    const std::pair<const char*, std::function<bool()>> cases[] = {
        {"alert 3", [&] { return presenter.smartDiskStyle(SmartDiskAlertKind(3)) == SmartDiskStyleItem{}; }},
        {"alert -1", [&] { return presenter.smartDiskStyle(SmartDiskAlertKind(-1)) == SmartDiskStyleItem{}; }},
        {"subject 4", [&] { return presenter.confirmationTexts(Subject(4), 1000, "en") == ConfirmationTextsItem{}; }},
        {"subject -1",
         [&] { return presenter.confirmationTexts(Subject(-1), 1000, "en") == ConfirmationTextsItem{}; }},
        {"subject 99 measures", [&] { return !presenter.confirmationMeasuresTrash(Subject(99)); }},
    };
    for (const auto& [what, refused] : cases)
        EXPECT_TRUE(refused()) << what;
    // The last case of each is still taken.
    EXPECT_NE(presenter.smartDiskStyle(SmartDiskAlertKind::criticalMemory), SmartDiskStyleItem{});
    EXPECT_NE(presenter.confirmationTexts(Subject::localSnapshots, -1, "en"), ConfirmationTextsItem{});
}
