/*
 * Checks the system report card's model: loading, copying, saving and the status message that goes
 * away after three seconds. The fixture builds the model's services from lambdas over its own
 * members, so a test finishes the report through a promise, chooses what a save answers and fires
 * timers itself. The usual path is to ask for a report, finish it, wait until loading ends and
 * then press copy or save. The last test uses the D-Bus revealer on a private bus instead of the
 * fake one and checks the call that the file manager receives.
 */
#include "SystemReportModalModel.h"
#include "EventWait.h"
#include "FileFixture.h"
#include "InLanguage.h"
#include "PrivateBus.h"
#include "fake/FakeFileRevealer.h"
#include "linux/DBusFileRevealer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QPromise>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

/// The card's services with a report the test finishes, a save that answers what the test
/// says, a recording clipboard and timers the test fires by hand.
class ModalFixture : public ::testing::Test
{
protected:
    // The services keep pointers to this fixture and to the revealer, so both must outlive the
    // model. The tests therefore declare the revealer before the model.
    SystemReportModalModel::Services services(platform::FileRevealer& revealer)
    {
        SystemReportModalModel::Services made;
        made.generate = [this] {
            // Each request gets a fresh promise, so finishReport always completes the latest one.
            // QPromise cancels a future whose promise is destroyed unfinished.
            m_promise = std::make_shared<QPromise<QString>>();
            m_promise->start();
            ++generations;
            return m_promise->future();
        };
        made.save = [this](const QString& text) {
            savedTexts.append(text);
            return saveAnswer;
        };
        made.copy = [this](const QString& text) { clipboard = text; };
        made.revealer = &revealer;
        // The context object is ignored, so nothing here drops a job when that object dies. Fire
        // timers only while the model is alive.
        made.scheduler = [this](std::chrono::milliseconds delay, QObject*, std::function<void()> job) {
            EXPECT_EQ(delay, std::chrono::milliseconds(3000));
            timers.push_back(std::move(job));
        };
        return made;
    }
    // Call this only after the model has asked for a report; before that the promise is null.
    void finishReport(const QString& text)
    {
        m_promise->addResult(text);
        m_promise->finish();
    }
    /// Runs the oldest pending three-second timer.
    void fireTimer()
    {
        ASSERT_FALSE(timers.empty());
        // The job leaves the list before it runs, so a job that schedules another timer can change
        // the vector without harm.
        auto job = std::move(timers.front());
        timers.erase(timers.begin());
        job();
    }

    int generations = 0;
    QStringList savedTexts;
    // An empty URL, the default, stands for a save that failed.
    QUrl saveAnswer;
    QString clipboard;
    std::vector<std::function<void()>> timers;

private:
    std::shared_ptr<QPromise<QString>> m_promise;
};

using SystemReportModalModelTest = ModalFixture;

TEST_F(SystemReportModalModelTest, ButtonsWaitForTheReport)
{
    const InLanguage polish(AppLanguage::polish);
    platform::FakeFileRevealer revealer;
    SystemReportModalModel model(services(revealer));
    // The model counts as loading from its construction, before any report has been asked for, so
    // the buttons are inert from the start.
    EXPECT_TRUE(model.isLoading());
    model.generateReport();
    // Pressed while loading: nothing happens.
    model.copyReport();
    model.saveReport();
    EXPECT_TRUE(clipboard.isEmpty());
    EXPECT_TRUE(savedTexts.isEmpty());
    EXPECT_EQ(model.statusMessage(), QString());

    finishReport(QStringLiteral("# Raport"));
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    EXPECT_EQ(model.reportText(), QStringLiteral("# Raport"));
    model.copyReport();
    EXPECT_EQ(clipboard, QStringLiteral("# Raport"));
    EXPECT_EQ(model.statusMessage(), QStringLiteral("Skopiowano raport do schowka!"));

    // A new showing loads a new report.
    model.generateReport();
    EXPECT_TRUE(model.isLoading());
    EXPECT_EQ(generations, 2);
    finishReport(QStringLiteral("# Drugi"));
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
}

TEST_F(SystemReportModalModelTest, TheThreeSecondMessageRules)
{
    const InLanguage polish(AppLanguage::polish);
    platform::FakeFileRevealer revealer;
    SystemReportModalModel model(services(revealer));
    model.generateReport();
    finishReport(QStringLiteral("# Raport"));
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    const QString copied = QStringLiteral("Skopiowano raport do schowka!");
    const QString saved = QStringLiteral("Zapisano raport na Biurku!");

    // Two copies: the first timer clears the equal message, the second finds nothing.
    model.copyReport();
    model.copyReport();
    fireTimer();
    EXPECT_EQ(model.statusMessage(), QString());
    fireTimer();
    EXPECT_EQ(model.statusMessage(), QString());

    // A copy then a save: the copy's timer leaves the save's message to its own timer.
    saveAnswer =
        QUrl::fromLocalFile(QStringLiteral("/home/ala/Pulpit/Zelvix_Raport_Systemu_2025-03-07_142205.md"));
    model.copyReport();
    model.saveReport();
    EXPECT_EQ(model.statusMessage(), saved);
    // The revealer is given a local path, not the URL that the save returned.
    EXPECT_EQ(revealer.revealed, QStringList{saveAnswer.toLocalFile()});
    fireTimer();
    EXPECT_EQ(model.statusMessage(), saved);

    // A failed save shows nothing and leaves the earlier message to its timer.
    saveAnswer = QUrl();
    model.saveReport();
    EXPECT_EQ(model.statusMessage(), saved);
    // Copy and save queued two timers and the copy's has fired, which leaves one. The failed save
    // added none.
    EXPECT_EQ(timers.size(), 1u);
    EXPECT_EQ(revealer.revealed.size(), 1);
    fireTimer();
    EXPECT_EQ(model.statusMessage(), QString());
    // Both saves reached the save service with the report text; the failure lay only in its empty
    // answer.
    EXPECT_EQ(savedTexts, (QStringList{"# Raport", "# Raport"}));
}

TEST_F(SystemReportModalModelTest, TheConfirmationFollowsTheLanguageAndTheReportKeepsItsOwn)
{
    InLanguage polish(AppLanguage::polish);
    platform::FakeFileRevealer revealer;
    SystemReportModalModel model(services(revealer));
    model.generateReport();
    finishReport(QStringLiteral("# Raport"));
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    model.copyReport();
    int reworded = 0;
    // Connected after the copy, so the counter sees only the signal caused by the change of
    // language.
    QObject::connect(&model, &SystemReportModalModel::statusMessageChanged, [&reworded] { ++reworded; });

    InLanguage english(AppLanguage::english);
    EXPECT_EQ(reworded, 1);
    EXPECT_EQ(model.statusMessage(), QStringLiteral("Report copied to the clipboard!"));
    // What was copied stays as it was made.
    EXPECT_EQ(model.reportText(), QStringLiteral("# Raport"));
    // This timer was queued while the message read in Polish, yet it clears the English one. The
    // match between timer and message must not depend on the displayed wording.
    fireTimer();
    EXPECT_EQ(model.statusMessage(), QString());
}

/// The file manager's reveal call on a private bus, recording the URIs it was asked to show.
class FakeFileManager final : public QDBusVirtualObject
{
public:
    QStringList shown;
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        // Returning false marks a call as not handled. The check for arguments also guards
        // constFirst, which needs a non-empty list.
        if (message.member() != QLatin1String("ShowItems") || message.arguments().isEmpty())
            return false;
        shown.append(message.arguments().constFirst().toStringList());
        return connection.send(message.createReply());
    }
};

TEST_F(SystemReportModalModelTest, SavingRevealsTheFileInTheFileManager)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << bus.error().toStdString();
    // Two named connections play the file manager and the application, so the call really crosses
    // the bus.
    ASSERT_TRUE(QDBusConnection::connectToBus(bus.address(), QStringLiteral("report-files")).isConnected());
    ASSERT_TRUE(QDBusConnection::connectToBus(bus.address(), QStringLiteral("report-app")).isConnected());
    FakeFileManager fileManager;
    QDBusConnection files(QStringLiteral("report-files"));
    // The object is registered before the service name, so a caller that finds the name finds the
    // object as well.
    ASSERT_TRUE(files.registerVirtualObject(QStringLiteral("/org/freedesktop/FileManager1"), &fileManager));
    ASSERT_TRUE(files.registerService(QStringLiteral("org.freedesktop.FileManager1")));
    {
        QByteArrayList openedFolders;
        // The callback records folders opened in place of a reveal call; with a file manager on
        // the bus it must stay unused.
        platform::DBusFileRevealer revealer(QDBusConnection(QStringLiteral("report-app")),
                                            [&](const QByteArray& folder) { openedFolders.append(folder); });
        FileFixture desktop;
        SystemReportModalModel::Services made = services(revealer);
        // Replaces the fixture's save with one that writes a real file. The space in its name must
        // arrive as %20 in the URI.
        made.save = [&](const QString& text) {
            return QUrl::fromLocalFile(desktop.write(QStringLiteral("Zelvix Raport.md"), text.toUtf8()));
        };
        SystemReportModalModel model(made);
        model.generateReport();
        finishReport(QStringLiteral("# Raport"));
        ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
        model.saveReport();
        ASSERT_TRUE(waitUntil([&] { return !fileManager.shown.isEmpty(); }));
        EXPECT_EQ(fileManager.shown, QStringList{QString::fromLatin1(platform::DBusFileRevealer::fileUri(
                                         desktop.path(QStringLiteral("Zelvix Raport.md"))))});
        EXPECT_TRUE(fileManager.shown.constFirst().endsWith(QLatin1String("/Zelvix%20Raport.md")));
        // Checked before the folder list, so that a fallback set off by a late answer would
        // already be recorded there.
        EXPECT_TRUE(PrivateBus::answersArrived(revealer));
        EXPECT_TRUE(openedFolders.isEmpty());
    }
    // The inner block has already destroyed the model and the revealer, so the application's
    // connection is closed only after its user is gone.
    QDBusConnection::disconnectFromBus(QStringLiteral("report-app"));
    QDBusConnection::disconnectFromBus(QStringLiteral("report-files"));
}

} // namespace
