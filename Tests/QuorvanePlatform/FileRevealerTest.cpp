/*
 * Runs DBusFileRevealer against fake desktop services on a private bus, and startDetached against
 * a small shell script. A fixture opens one connection for the fakes and one for the revealer, and
 * sends the revealer's folder fallback into a list instead of a real program. A test first
 * publishes the fakes it needs, then calls reveal or preview, and then waits, since the requests
 * and answers travel over the bus. What must not happen is checked only after the answers have
 * arrived. The last test uses no bus and looks for the traces its script leaves on disk.
 */
#include "DetachedProcess.h"
#include "EventWait.h"
#include "FakeFileManager.h"
#include "PrivateBus.h"
#include "linux/DBusFileRevealer.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include <unistd.h>

namespace zelvix::test {

/// The desktop previewer's interface, recording what it was asked to preview.
class FakePreviewer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.NautilusPreviewer")

public:
    QStringList previewed;

public slots:
    // QtDBus derives the method's D-Bus signature from these parameter types (string, 32-bit
    // integer, boolean), so the two unused parameters must stay for the call to match.
    void ShowFile(const QString& uri, int /*windowHandle*/, bool /*closeIfShown*/) { previewed.append(uri); }
};

} // namespace zelvix::test

namespace {

using namespace zelvix;
using namespace zelvix::platform;
using test::waitUntil;

// A private bus: the fake services on their own connection, the revealer on a second one,
// as the application talks to the desktop.
class FileRevealerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_bus.address().isEmpty()) << m_bus.error().toStdString();
        // Connection names are shared by the whole process, so each fixture takes a fresh number:
        // the first one gets "revealer-services-1" and "revealer-client-1".
        static std::atomic<int> counter{0};
        const QString suffix = QString::number(++counter);
        m_serviceName = QStringLiteral("revealer-services-") + suffix;
        m_clientName = QStringLiteral("revealer-client-") + suffix;
        ASSERT_TRUE(QDBusConnection::connectToBus(m_bus.address(), m_serviceName).isConnected());
        ASSERT_TRUE(QDBusConnection::connectToBus(m_bus.address(), m_clientName).isConnected());
        // The callback only notes the folder, so no real file manager opens during a test. It
        // captures this, so the revealer must not outlive the list it appends to.
        m_revealer = std::make_unique<DBusFileRevealer>(
            QDBusConnection(m_clientName),
            [this](const QByteArray& folder) { m_openedFolders.append(folder); });
        ASSERT_TRUE(m_files.isValid());
    }

    void TearDown() override
    {
        // Pending answers are awaited while the revealer and both connections still exist. After
        // that the revealer goes first, because it works over the client connection that is closed
        // next.
        EXPECT_TRUE(test::PrivateBus::answersArrived(*m_revealer));
        m_revealer.reset();
        QDBusConnection::disconnectFromBus(m_clientName);
        QDBusConnection::disconnectFromBus(m_serviceName);
    }

    // Registers the object before the name, so a caller that finds the name on the bus also finds
    // the object behind it. If the object can't be registered, the name is not claimed.
    bool serve(const QString& name, const QString& path, QObject* object)
    {
        QDBusConnection service(m_serviceName);
        return service.registerObject(path, object, QDBusConnection::ExportAllSlots) &&
               service.registerService(name);
    }

    // A test that leaves this out has no owner for the name on its bus, which is how the fallback
    // is provoked.
    bool serveFileManager()
    {
        return serve(QStringLiteral("org.freedesktop.FileManager1"),
                     QStringLiteral("/org/freedesktop/FileManager1"), &m_fileManager);
    }

    bool servePreviewer()
    {
        return serve(QStringLiteral("org.gnome.NautilusPreviewer"),
                     QStringLiteral("/org/gnome/NautilusPreviewer"), &m_previewer);
    }

    // The file is flushed and closed when the local QFile goes, so callers get the full path of a
    // finished file. The check is an EXPECT because ASSERT can't be used in a function that
    // returns a value.
    QString makeFile(const QString& name, const QByteArray& content = "content")
    {
        QFile file(m_files.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }

    QByteArray folderUri() const
    {
        return "file://" + QFile::encodeName(m_files.path()).toPercentEncoding("/");
    }

    test::PrivateBus m_bus;
    QString m_serviceName;
    QString m_clientName;
    QTemporaryDir m_files{QDir::tempPath() + QStringLiteral("/zelvix-reveal-XXXXXX")};
    test::FakeFileManager m_fileManager;
    test::FakePreviewer m_previewer;
    QList<QByteArray> m_openedFolders;
    // Declared last and so destroyed first, before the list its callback writes to.
    std::unique_ptr<DBusFileRevealer> m_revealer;
};

TEST_F(FileRevealerTest, RevealsAPathWithSpacesAsOneUri)
{
    ASSERT_TRUE(serveFileManager());
    const QString path = makeFile(QStringLiteral("Annual report 100%.pdf"));
    m_revealer->reveal(path);
    ASSERT_TRUE(waitUntil([&] { return !m_fileManager.shown.isEmpty(); }));
    // The outer list has one entry per call and the inner one the URIs of that call. The space
    // becomes %20 and the percent sign %25, so the name neither splits nor decodes to something
    // else.
    EXPECT_EQ(m_fileManager.shown,
              QList<QStringList>{{QString::fromLatin1(folderUri() + "/Annual%20report%20100%25.pdf")}});
    EXPECT_TRUE(test::PrivateBus::answersArrived(*m_revealer));
    EXPECT_TRUE(m_openedFolders.isEmpty());
}

TEST_F(FileRevealerTest, WithoutAFileManagerOpensTheFolder)
{
    m_revealer->reveal(makeFile(QStringLiteral("a b.txt")));
    ASSERT_TRUE(waitUntil([&] { return !m_openedFolders.isEmpty(); }));
    // The fallback gets the folder that holds the file, without the file's name.
    EXPECT_EQ(m_openedFolders, QList<QByteArray>{folderUri()});
}

// The previewer gets the item's URI; the item itself is never run, even when it is an
// executable script.
TEST_F(FileRevealerTest, PreviewsWithTheDesktopPreviewerAndNeverRunsTheItem)
{
    ASSERT_TRUE(servePreviewer());
    // The script would create this file if it ran, so its absence shows that the script was not
    // started.
    const QString marker = m_files.filePath(QStringLiteral("ran"));
    const QString script =
        makeFile(QStringLiteral("run me.sh"), "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n");
    // The script has to be executable, or a missing marker would prove nothing.
    ASSERT_TRUE(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    m_revealer->preview(script);
    ASSERT_TRUE(waitUntil([&] { return !m_previewer.previewed.isEmpty(); }));
    EXPECT_EQ(m_previewer.previewed, QStringList{QString::fromLatin1(folderUri() + "/run%20me.sh")});
    EXPECT_TRUE(test::PrivateBus::answersArrived(*m_revealer));
    EXPECT_FALSE(QFile::exists(marker));
    EXPECT_TRUE(m_openedFolders.isEmpty());
}

TEST_F(FileRevealerTest, WithoutAPreviewerNothingStarts)
{
    // The file manager is there on purpose: a preview that wrongly turned into a reveal would be
    // recorded in its list.
    ASSERT_TRUE(serveFileManager());
    const QString marker = m_files.filePath(QStringLiteral("ran"));
    const QString script = makeFile(QStringLiteral("run.sh"), "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n");
    ASSERT_TRUE(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    m_revealer->preview(script);
    // The bus answers that no one has the name; nothing else happens.
    EXPECT_TRUE(test::PrivateBus::answersArrived(*m_revealer));
    EXPECT_TRUE(m_openedFolders.isEmpty());
    EXPECT_TRUE(m_fileManager.shown.isEmpty());
    EXPECT_FALSE(QFile::exists(marker));
}

// The zombies among this process's children.
int zombieChildren()
{
    int zombies = 0;
    const QByteArray self = QByteArray::number(::getpid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        // Entries without a readable stat file are passed over, which also covers a process that
        // ended after the listing was made.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces, so read after its ")".
        const QByteArray line = stat.readAll();
        // For "42 (a) b) Z 7 ..." the last ")" is the one before the state; skipping it and the
        // space leaves "Z" as the first field and the parent 7 as the second.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[0] == "Z" && fields[1] == self)
            ++zombies;
    }
    return zombies;
}

// A program started to run on its own (the default handler, the settings, the relaunched
// application) gets its arguments apart and unchanged, runs without us and leaves no zombie;
// here the program is a script that writes down its arguments. One that does not exist is
// not started.
TEST(DetachedProcessTest, StartsTheProgramOnItsOwnWithItsArgumentsApart)
{
    QTemporaryDir dir;
    const QString record = dir.filePath(QStringLiteral("arguments"));
    const QString tool = dir.filePath(QStringLiteral("tool"));
    QFile script(tool);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Each argument goes on a line of its own. The text is written to a ".part" file and then
    // renamed, so the record appears only once it is complete.
    script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record.toUtf8() + ".part'\nmv '" + record.toUtf8() +
                 ".part' '" + record.toUtf8() + "'\n");
    // Closing writes out the buffered text before the script is started.
    script.close();
    ASSERT_TRUE(QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    const QString path = dir.filePath(QStringLiteral("a b.pdf"));
    ASSERT_TRUE(platform::startDetached(tool, {QStringLiteral("-p"), path}));
    // The program runs on its own, so a successful start doesn't mean that it has written anything
    // yet.
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(record); }));
    QFile written(record);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Had the path been split at its space, "a" and "b.pdf" would stand on separate lines.
    EXPECT_EQ(written.readAll(), "-p\n" + path.toUtf8() + "\n");
    // This looks at all children of the test process, so a zombie left by an earlier test would
    // show here too.
    EXPECT_EQ(zombieChildren(), 0);

    EXPECT_FALSE(platform::startDetached(dir.filePath(QStringLiteral("absent")), {path}));
}

} // namespace

#include "FileRevealerTest.moc"
