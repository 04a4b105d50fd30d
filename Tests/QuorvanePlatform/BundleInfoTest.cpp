/*
 * Exercises reading a bundle's Info.plist, finding the bundle an executable belongs to, and
 * finding the running processes of a bundle identifier. Bundles are written into a temporary
 * folder, so the paths handed to the reader lead to real files. Process matching is tried first on
 * a fake table, where owner, state and path are chosen freely, and then on real processes. The
 * last step joins the other two: a process's executable leads to its bundle, whose Info.plist
 * gives the identifier to compare.
 */
#include "BundleInfo.h"
#include "BinaryPropertyList.h"
#include "fake/FakeProcessTable.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace zelvix::platform;
using zelvix::test::binaryPropertyList;

QByteArray infoPlist(const QByteArray& entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + entries +
           "</dict></plist>\n";
}

/// A folder of bundles made by a test: "<name>.app/Contents/Info.plist" and its executable.
class Bundles
{
public:
    // Makes the MacOS folder but puts no executable in it; a test that needs one copies it there.
    // A second call with the same name replaces Info.plist, since WriteOnly truncates. The file is
    // closed when the function returns, so its content is complete before a caller reads it.
    QString make(const QString& name, const QByteArray& info)
    {
        const QString bundle = m_dir.path() + QLatin1Char('/') + name;
        EXPECT_TRUE(QDir().mkpath(bundle + QStringLiteral("/Contents/MacOS")));
        QFile file(bundle + QStringLiteral("/Contents/Info.plist"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(info);
        return bundle;
    }

    static QByteArray identified(const char* identifier)
    {
        return infoPlist(QByteArray("<key>CFBundleIdentifier</key><string>") + identifier + "</string>");
    }

private:
    // The folder is deleted together with this object, so it has to outlive every use of the
    // returned paths.
    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/zelvix-bundles-XXXXXX")};
};

TEST(BundleInfoTest, ReadsTextKeysOfInfoPlist)
{
    Bundles bundles;
    const QByteArray info = infoPlist("<key>CFBundleIdentifier</key><string>com.example.Editor</string>"
                                      "<key>CFBundleShortVersionString</key><string>2.1</string>"
                                      "<key>CFBundleExecutable</key><string>Editor</string>"
                                      "<key>CFBundleVersion</key><integer>7</integer>");
    // The same content is read as XML and as a binary list. Both rounds use Editor.app, the second
    // overwriting the first.
    for (const QByteArray& form : {info, binaryPropertyList(info)}) {
        const BundleInfo read = BundleInfo::read(bundles.make(QStringLiteral("Editor.app"), form));
        EXPECT_EQ(read.identifier(), QStringLiteral("com.example.Editor"));
        EXPECT_EQ(read.shortVersion(), QStringLiteral("2.1"));
        EXPECT_EQ(read.executableName(), QStringLiteral("Editor"));
        // A key counts only when it holds a text.
        EXPECT_EQ(read.string(QStringLiteral("CFBundleVersion")), std::nullopt);
        // The key is still listed, which tells a value of another type from a missing key.
        EXPECT_TRUE(read.keys().contains(QStringLiteral("CFBundleVersion")));
    }
}

TEST(BundleInfoTest, DeclaresNothingWithoutASoundInfoPlist)
{
    Bundles bundles;
    // Sound XML, but the identifier is a number rather than a text.
    const QString numbered = bundles.make(QStringLiteral("Numbered.app"),
                                          infoPlist("<key>CFBundleIdentifier</key><integer>5</integer>"));
    const QString damaged = bundles.make(QStringLiteral("Damaged.app"), "{ CFBundleIdentifier = x; }");
    // The list parses, but its root is an array, which has no keys.
    const QString listed = bundles.make(QStringLiteral("Listed.app"), "<plist><array/></plist>");
    // Spaces as long as the limit follow a sound list, so the file is over the limit by the length
    // of that list. Reading the same file again below with twice the limit gives the identifier,
    // which shows that its size alone was the reason for refusing it.
    const QString large =
        bundles.make(QStringLiteral("Large.app"), Bundles::identified("com.example.Large") +
                                                      QByteArray(BundleInfo::kInfoPlistMaxBytes, ' '));
    for (const QString& bundle :
         {numbered, damaged, listed, large, bundles.make(QStringLiteral("Empty.app"), "")})
        EXPECT_EQ(BundleInfo::read(bundle).identifier(), std::nullopt) << bundle.toStdString();
    EXPECT_EQ(BundleInfo::read(QStringLiteral("/nonexistent/Foo.app")).keys().size(), 0);
    // A caller may allow a larger file.
    EXPECT_EQ(BundleInfo::read(large, 2 * BundleInfo::kInfoPlistMaxBytes).identifier(),
              QStringLiteral("com.example.Large"));
}

TEST(BundleInfoTest, BundleOfAnExecutable)
{
    // An empty second text means no bundle. The refused rows each break one rule: the executable
    // sits directly in Contents/MacOS, the .app ending is matched by case, and neither the
    // bundle's name nor the executable's may be empty. A null result would pass for an empty one,
    // as QString compares them equal.
    const std::pair<const char*, const char*> cases[] = {
        {"/Applications/Foo.app/Contents/MacOS/Foo", "/Applications/Foo.app"},
        {"/home/u/Applications/My Tool.app/Contents/MacOS/tool", "/home/u/Applications/My Tool.app"},
        {"/Applications/Foo.app/Contents/MacOS/bin/Foo", ""},
        {"/Applications/Foo.app/Contents/Resources/Foo", ""},
        {"/Applications/Foo.App/Contents/MacOS/Foo", ""},
        {"/Applications/.app/Contents/MacOS/Foo", ""},
        {"/Applications/Foo.app/Contents/MacOS/", ""},
        {"/usr/bin/sleep", ""},
    };
    for (const auto& [executable, bundle] : cases)
        EXPECT_EQ(BundleInfo::bundleOfExecutable(QString::fromUtf8(executable)), QString::fromUtf8(bundle))
            << executable;
}

TEST(BundleInfoTest, RunningInstancesAreThisUsersProcessesFromTheBundle)
{
    Bundles bundles;
    const QString foo = bundles.make(QStringLiteral("Foo.app"), Bundles::identified("com.example.Foo"));
    const QString bar = bundles.make(QStringLiteral("Bar.app"), Bundles::identified("com.example.Bar"));
    // Passed in explicitly, so the result does not depend on the user who runs the tests.
    const std::uint32_t me = 1000;
    FakeProcessTable table;
    // The record and the executable's path are tied by the pid. Every record carries the name Foo,
    // so matching by process name would not give the expected pids.
    const auto add = [&](qint32 pid, std::uint32_t owner, const QString& executable, char state = 'S') {
        ProcessStatRecord record = FakeProcessTable::record(pid, QStringLiteral("Foo"));
        record.ownerUid = owner;
        record.state = state;
        table.records->push_back(record);
        table.paths.insert(pid, executable);
    };
    // Only 10 and 12 belong to the result. 11 has another owner, 13 runs from Bar, 14 is a zombie,
    // 15 lies a folder too deep and 16 is outside any bundle. 12 counts because Linux adds "
    // (deleted)" to the path of a running executable whose file was removed, as happens during an
    // update.
    add(10, me, foo + QStringLiteral("/Contents/MacOS/Foo"));
    add(11, me + 1, foo + QStringLiteral("/Contents/MacOS/Foo"));
    add(12, me, foo + QStringLiteral("/Contents/MacOS/Foo (deleted)"));
    add(13, me, bar + QStringLiteral("/Contents/MacOS/Foo"));
    add(14, me, foo + QStringLiteral("/Contents/MacOS/Foo"), 'Z');
    add(15, me, foo + QStringLiteral("/Contents/MacOS/Helpers/Foo"));
    add(16, me, QStringLiteral("/usr/bin/Foo"));

    std::vector<qint32> pids;
    for (const ProcessStatRecord& process :
         BundleInfo::runningInstances(QStringLiteral("com.example.Foo"), table, me))
        pids.push_back(process.pid);
    EXPECT_EQ(pids, (std::vector<qint32>{10, 12}));
    EXPECT_EQ(BundleInfo::runningInstances(QStringLiteral("com.example.Bar"), table, me).size(), 1u);
    // Identifiers are compared by case.
    EXPECT_TRUE(BundleInfo::runningInstances(QStringLiteral("com.example.foo"), table, me).empty());
    // An empty identifier must match nothing, not even pid 16, which has no bundle to give one.
    EXPECT_TRUE(BundleInfo::runningInstances(QString(), table, me).empty());
}

// A real program started from a bundle is found in the real process table; the same program
// started from elsewhere is not.
TEST(BundleInfoTest, FindsARealProcessStartedFromABundle)
{
    Bundles bundles;
    const QString foo = bundles.make(QStringLiteral("Foo.app"), Bundles::identified("com.example.Foo"));
    const QString executable = foo + QStringLiteral("/Contents/MacOS/Foo");
    // A copy and not a link: the system reports the resolved path of an executable, so a link
    // would show up as /bin/sleep. QFile::copy also carries over the permissions, which keeps the
    // copy executable.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), executable));
    QProcess fromBundle;
    QProcess plain;
    fromBundle.start(executable, {QStringLiteral("60")});
    plain.start(QStringLiteral("/bin/sleep"), {QStringLiteral("60")});
    // Both processes must be running before the table is read; otherwise the absence of the plain
    // one would prove nothing.
    ASSERT_TRUE(fromBundle.waitForStarted());
    ASSERT_TRUE(plain.waitForStarted());

    std::vector<qint64> pids;
    // With no table or user given, the defaults are used: the real process table and the current
    // user.
    for (const ProcessStatRecord& process : BundleInfo::runningInstances(QStringLiteral("com.example.Foo")))
        pids.push_back(process.pid);
    EXPECT_EQ(pids, std::vector<qint64>{fromBundle.processId()});

    // Ends both without waiting out their 60 seconds, and before the bundle's folder is removed.
    fromBundle.kill();
    plain.kill();
    fromBundle.waitForFinished();
    plain.waitForFinished();
}

} // namespace
