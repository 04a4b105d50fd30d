#include "DashboardStateStandIn.h"
#include "MemoryPageModel.h"
#include "PageNotifications.h"
#include "preferences/Settings.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>

using namespace zelvix;

namespace {

constexpr std::uint64_t GiB = 1024ull * 1024 * 1024;

MemoryStats sample()
{
    MemoryStats s;
    s.totalBytes = 16 * GiB;
    s.availableBytes = 6 * GiB;
    s.freeBytes = 2 * GiB;
    s.appMemoryBytes = 7 * GiB;
    s.wiredBytes = 1 * GiB;
    s.compressedBytes = 0;
    s.fileCacheBytes = 4 * GiB;
    s.swapUsedBytes = 0;
    s.swapTotalBytes = 2 * GiB;
    s.pressureLevel = MemoryPressureLevel::normal;
    return s;
}

QVariant row(qint32 id, const QString& name, std::uint64_t bytes)
{
    ProcessInfoEntry e;
    e.id = id;
    e.name = name;
    e.memoryBytes = bytes;
    e.residentBytes = bytes;
    return QVariant::fromValue(DashboardProcessItem(e));
}

class MemoryPageModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Settings::shared().setLanguage(AppLanguage::english);
        state.memory = QVariant::fromValue(sample());
        state.topProcesses = {row(10, QStringLiteral("editor"), 2 * GiB), row(11, QStringLiteral("browser"), GiB)};
        state.publish();
        model.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        model.setViewModel(&state);
    }

    /// Runs the announcements' queued work, as the event loop does after a sample.
    static void settle() { QCoreApplication::sendPostedEvents(); }

    DashboardStateStandIn state;
    MemoryPageModel model;
};

TEST_F(MemoryPageModelTest, ASecondSampleNotifiesOnlyTheFiguresItChanged)
{
    struct Case
    {
        const char* name;
        std::function<void(DashboardStateStandIn&)> change;
        QStringList fired;
    };
    const auto withMemory = [](std::function<void(MemoryStats&)> edit) {
        return [edit](DashboardStateStandIn& s) {
            MemoryStats m = sample();
            edit(m);
            s.memory = QVariant::fromValue(m);
        };
    };
    const Case cases[] = {
        {"the same sample again", [](auto&) {}, {}},
        {"a busier process in the table", [](auto& s) { s.topProcesses[0] = row(10, QStringLiteral("editor"), 3 * GiB); },
         {"segments"}},
        {"swap in use", withMemory([](MemoryStats& m) { m.swapUsedBytes = GiB; }), {"swapCard"}},
        {"pressure", withMemory([](MemoryStats& m) { m.pressureLevel = MemoryPressureLevel::critical; }),
         {"pressureCard"}},
        {"a gigabyte less available",
         withMemory([](MemoryStats& m) { m.availableBytes = 5 * GiB; }),
         {"availableValue", "fraction", "ringLabel", "segments", "usageCard"}},
        {"the memory record lost",
         [](auto& s) { s.memory = QVariant(); },
         {"availableCaption", "availableUnit", "availableValue", "compressionCard", "fraction", "hasSample",
          "pressureCard", "ringLabel", "rows", "segments", "subtitle", "swapCard", "usageCard", "usageColor"}},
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

TEST_F(MemoryPageModelTest, ThePageMatchesItsPresenterOncePerSample)
{
    settle();
    EXPECT_EQ(model.content(), MemoryPageModel::contentOf(sample(), state.topProcessesValue(),
                                                          QLocale(QLocale::English, QLocale::UnitedStates)));
    test::PageNotifications notifications(model);
    MemoryStats next = sample();
    next.availableBytes = 4 * GiB;
    state.memory = QVariant::fromValue(next);
    // The record and the rows announced one after the other, as a sample and a process read do.
    emit state.memoryChanged();
    emit state.topProcessesChanged();
    EXPECT_EQ(model.availableValue(), QStringLiteral("6"));
    settle();
    EXPECT_EQ(model.availableValue(), QStringLiteral("4"));
    EXPECT_TRUE(notifications.fired().contains(QStringLiteral("availableValue")));

    MemoryPageModel detached;
    EXPECT_FALSE(detached.hasSample());
    EXPECT_TRUE(detached.subtitle().isEmpty());
}

} // namespace
