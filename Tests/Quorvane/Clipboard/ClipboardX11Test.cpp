#include "applife/AppDelegate.h"
#include "ClipboardHistoryListModel.h"
#include "ClipboardHistoryPanel.h"
#include "clipboard/ClipboardHistoryStore.h"
#include "ClipboardMonitor.h"
#include "ClipboardPanelWindow.h"
#include "EventWait.h"
#include "QuickItemSearch.h"
#include "QuorvaneApp.h"
#include "preferences/Settings.h"
#include "SystemPasteboard.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace zelvix;

namespace {

using zelvix::test::waitUntil;

/// Runs a program while this process keeps answering the X server, since the clipboard
/// owner a program asks may be this process itself.
QByteArray runPumping(const QString& program, const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(5000))
        return "not started";
    process.write(input);
    process.closeWriteChannel();
    waitUntil([&process] { return process.state() == QProcess::NotRunning; }, std::chrono::seconds(10));
    return process.readAllStandardOutput();
}

QString frontText()
{
    const auto& entries = ClipboardHistoryStore::shared().entries();
    return entries.empty() ? QString() : entries.front().text;
}

class ClipboardX11Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        m_app = std::make_unique<ZelvixApp>();
        // The start-up sequence hands the double copy to the strip.
        m_app->appDelegate()->applicationDidFinishLaunching();
        Settings::shared().setClipboardHistoryEnabled(true);
        ASSERT_TRUE(waitUntil([] { return ClipboardMonitor::shared().isRunning(); }));
    }

    void TearDown() override
    {
        ClipboardHistoryPanel::shared().hide();
        waitUntil([] { return !ClipboardHistoryPanel::shared().isShown(); }, std::chrono::seconds(2));
        Settings::shared().setClipboardHistoryEnabled(false);
        QCoreApplication::processEvents();
    }

    /// Copies `text` as another application does, through xclip.
    static void copyWithXclip(const QString& text)
    {
        runPumping(QStringLiteral("xclip"),
                   {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i")},
                   text.toUtf8());
    }

    static void copyAndWaitUntilRecorded(const QString& text)
    {
        copyWithXclip(text);
        ASSERT_TRUE(waitUntil([&text] { return frontText() == text; })) << text.toStdString();
    }

    static ClipboardPanelWindow* panelWindow()
    {
        return dynamic_cast<ClipboardPanelWindow*>(ClipboardHistoryPanel::shared().panel());
    }

    static void describeStrip()
    {
        const ClipboardHistoryPanel& panel = ClipboardHistoryPanel::shared();
        ADD_FAILURE() << "strip shown " << panel.isShown() << ", closing " << panel.isAnimatingOut()
                      << ", pointer inside " << panel.isPointerInside() << ", sliding "
                      << (panelWindow() ? panelWindow()->isSliding() : false);
    }

    /// Waits for the strip to open and its opening slide to end, with the pointer resting on
    /// it as a user's would, so that its close timer cannot run out on a slow machine.
    static ClipboardPanelWindow* waitForOpenStrip()
    {
        // Building and first drawing the strip is slow under the sanitizers on a busy machine.
        if (!waitUntil([] { return ClipboardHistoryPanel::shared().isShown(); }, std::chrono::seconds(20)))
            return nullptr;
        // Resting the pointer at once keeps the close timer from running out during a slow slide.
        if (ClipboardPanelWindow* window = panelWindow())
            QTest::mouseMove(window->view(), QPoint(window->view()->width() / 2, 12));
        if (!waitUntil([] { return panelWindow() && !panelWindow()->isSliding(); }, std::chrono::seconds(20))) {
            describeStrip();
            return nullptr;
        }
        // A move made while the window was still sliding (or before its first frame) may not
        // have reached the strip's hover handler; rest the pointer again now that the strip
        // stands still, and wait until the strip has seen it.
        ClipboardPanelWindow* window = panelWindow();
        QTest::mouseMove(window->view(), QPoint(window->view()->width() / 2 + 1, 13));
        if (!waitUntil([] { return ClipboardHistoryPanel::shared().isPointerInside(); }, std::chrono::seconds(10))) {
            describeStrip();
            return nullptr;
        }
        return panelWindow();
    }

    std::unique_ptr<ZelvixApp> m_app;
};

TEST_F(ClipboardX11Test, TheSettingStartsAndStopsTheMonitor)
{
    Settings::shared().setClipboardHistoryEnabled(false);
    EXPECT_TRUE(waitUntil([] { return !ClipboardMonitor::shared().isRunning(); }));
    Settings::shared().setClipboardHistoryEnabled(true);
    EXPECT_TRUE(waitUntil([] { return ClipboardMonitor::shared().isRunning(); }));
}

TEST_F(ClipboardX11Test, CopiedTextIsRecordedInTheHistoryAndItsPrivateFile)
{
    const QString text = QStringLiteral("copied in another application / ünïcode");
    copyAndWaitUntilRecorded(text);

    const QString path = *ClipboardHistoryStore::defaultPersistencePath();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("[{\"text\":\"copied in another application \\/ \xC3\xBCn\xC3\xAF"
                                 "code\",\"copiedAt\":"))
        << bytes.toStdString();
    const double copiedAt =
        QJsonDocument::fromJson(bytes).array().at(0).toObject().value(QStringLiteral("copiedAt")).toDouble();
    EXPECT_NEAR(copiedAt, QDateTime::currentSecsSinceEpoch() - 978307200.0, 30.0);
    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(ClipboardX11Test, APasswordManagerCopyIsNeverRecorded)
{
    const QString secret = QStringLiteral("correct horse battery staple");
    SystemPasteboard& pasteboard = SystemPasteboard::shared();
    const qint64 before = pasteboard.changeCount();

    QProcess owner;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    owner.setProcessEnvironment(environment);
    owner.start(QStringLiteral(ZELVIX_CLIPBOARD_SECRET_OWNER), {secret});
    ASSERT_TRUE(waitUntil([&owner] { return owner.canReadLine(); }));
    ASSERT_EQ(owner.readLine().trimmed(), QByteArray("owned"));

    // The monitor has looked at the change once it holds the newest change count.
    ASSERT_TRUE(waitUntil([&] {
        return pasteboard.changeCount() > before &&
               ClipboardMonitor::shared().lastChangeCount() == pasteboard.changeCount();
    }));
    EXPECT_TRUE(pasteboard.types().contains(QStringLiteral("x-kde-passwordManagerHint")));
    EXPECT_EQ(pasteboard.string(), secret) << "the text was there to be taken";
    EXPECT_NE(frontText(), secret);

    // A plain copy after it is recorded, and the secret is still nowhere.
    copyAndWaitUntilRecorded(QStringLiteral("an ordinary copy"));
    for (const ClipboardEntry& entry : ClipboardHistoryStore::shared().entries())
        EXPECT_NE(entry.text, secret);
    QFile file(*ClipboardHistoryStore::defaultPersistencePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("battery staple"));

    owner.closeWriteChannel();
    owner.waitForFinished(5000);
}

TEST_F(ClipboardX11Test, ADoubleCopyOpensTheStripAtTheBottomCentreWithoutTakingFocus)
{
    // Each copy pairs with the one before when the monitor sees both on consecutive ticks;
    // on a loaded machine xclip or a tick may come late, and then a later copy makes the pair.
    // A detected pair leaves no first copy waiting for its second.
    copyAndWaitUntilRecorded(QStringLiteral("copy 0"));
    for (int i = 1; i <= 8 && (i == 1 || ClipboardMonitor::shared().lastCopyTime()); ++i)
        copyAndWaitUntilRecorded(QStringLiteral("copy %1").arg(i));
    ASSERT_FALSE(ClipboardMonitor::shared().lastCopyTime()) << "no two copies seen 0.6 s apart";
    ClipboardPanelWindow* window = waitForOpenStrip();
    ASSERT_NE(window, nullptr) << "no strip after a double copy";

    EXPECT_EQ(window->frame(), QRect(340, 900 - 10 - 138, 760, 138));
    EXPECT_FALSE(window->view()->isActive());
    EXPECT_EQ(window->model()->rowCount(), ClipboardHistoryStore::shared().count());
    EXPECT_EQ(
        window->model()->data(window->model()->index(0), ClipboardHistoryListModel::TextRole).toString(),
        frontText());

    const QByteArray states = runPumping(
        QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->view()->winId()),
                                  QStringLiteral("_NET_WM_STATE"), QStringLiteral("_NET_WM_DESKTOP")});
    EXPECT_TRUE(states.contains("_NET_WM_STATE_STICKY")) << states.toStdString();
    EXPECT_TRUE(states.contains("_NET_WM_STATE_ABOVE")) << states.toStdString();
    EXPECT_TRUE(states.contains("4294967295")) << states.toStdString();
}

TEST_F(ClipboardX11Test, PickingACardPutsItsTextOnTheClipboardAndEscapeCloses)
{
    copyAndWaitUntilRecorded(QStringLiteral("alpha"));
    copyAndWaitUntilRecorded(QStringLiteral("beta"));
    ClipboardHistoryPanel::shared().show();
    ClipboardPanelWindow* window = waitForOpenStrip();
    ASSERT_NE(window, nullptr);

    QList<QQuickItem*> cards =
        QuickItemSearch::findItems(window->view()->rootObject(), QStringLiteral("cardPickArea"));
    std::sort(cards.begin(), cards.end(), [](QQuickItem* a, QQuickItem* b) {
        return a->mapToScene({0, 0}).x() < b->mapToScene({0, 0}).x();
    });
    ASSERT_GE(cards.size(), 2);
    const QPoint second =
        cards[1]->mapToScene(QPointF(cards[1]->width() / 2, cards[1]->height() / 2)).toPoint();
    QTest::mouseClick(window->view(), Qt::LeftButton, {}, second);

    EXPECT_EQ(runPumping(QStringLiteral("xclip"),
                         {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")}),
              QByteArray("alpha"));
    EXPECT_TRUE(waitUntil([] { return !ClipboardHistoryPanel::shared().isShown(); }, std::chrono::seconds(10)))
        << "an unpinned pick closes";
    EXPECT_TRUE(waitUntil([] { return frontText() == QStringLiteral("alpha"); }))
        << "the monitor sees the pick";

    ClipboardHistoryPanel::shared().show();
    window = waitForOpenStrip();
    ASSERT_NE(window, nullptr);
    // The user clicks the strip's header, which gives it the keyboard, then presses Escape.
    QTest::mouseClick(window->view(), Qt::LeftButton, {}, QPoint(200, 18));
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->view(), 10000));
    QTest::keyClick(window->view(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([] { return !ClipboardHistoryPanel::shared().isShown(); }, std::chrono::seconds(10)));
}

TEST_F(ClipboardX11Test, QuittingTheApplicationClosesAnOpenStripWhileTheWindowSystemIsThere)
{
    ClipboardHistoryPanel::shared().show();
    ASSERT_NE(waitForOpenStrip(), nullptr);
    // Left open, the window would be torn down after the application object, and crash.
    QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit");
    EXPECT_FALSE(ClipboardHistoryPanel::shared().isShown());
}

} // namespace
