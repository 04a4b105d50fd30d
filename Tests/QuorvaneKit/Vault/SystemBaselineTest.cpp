#include "BaselineFixture.h"

#include "FileSystemError.h"
#include "GuardJson.h"
#include "UnprivilegedChild.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>

#include <gtest/gtest.h>

namespace zelvix {
namespace {

using test::BaselineFixture;

QByteArray contentsOf(const QString& path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

void overwrite(const QString& path, const QByteArray& bytes)
{
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes);
}

TEST(SystemBaselineTest, KeepsEveryEntryWithTheDigestAndVerdictOfItsFile)
{
    BaselineFixture fixture;
    fixture.file(QStringLiteral("/Applications/A.app/Contents/MacOS/A"), "binary A");
    fixture.sign(QStringLiteral("/Applications/A.app/Contents/MacOS/A"),
                 CodeSignStatus::developerIDNotarized);
    fixture.file(QStringLiteral("/Library/LaunchAgents/b.plist"), "plist b");
    fixture.dir(QStringLiteral("/Library/Extensions/K.kext"));
    fixture.fifo(QStringLiteral("/opt/pipe"));
    fixture.file(QStringLiteral("/opt/one"), "1");
    fixture.file(QStringLiteral("/opt/two"), "2");
    const QList<PersistenceScanItem> items{
        BaselineFixture::entry(QStringLiteral("a"), QStringLiteral("A"),
                               QStringLiteral("/Applications/A.app/Contents/MacOS/A"),
                               QStringLiteral("/Library/LaunchAgents/a.plist")),
        BaselineFixture::entry(QStringLiteral("b"), QStringLiteral("B"), std::nullopt,
                               QStringLiteral("/Library/LaunchAgents/b.plist")),
        BaselineFixture::entry(QStringLiteral("gone"), QStringLiteral("Gone"),
                               QStringLiteral("/opt/missing")),
        BaselineFixture::entry(QStringLiteral("bare"), QStringLiteral("Bare"), std::nullopt),
        BaselineFixture::entry(QStringLiteral("kext"), QStringLiteral("K"),
                               QStringLiteral("/Library/Extensions/K.kext")),
        BaselineFixture::entry(QStringLiteral("pipe"), QStringLiteral("Pipe"), QStringLiteral("/opt/pipe")),
        BaselineFixture::entry(QStringLiteral("dup"), QStringLiteral("Dup 1"), QStringLiteral("/opt/one")),
        BaselineFixture::entry(QStringLiteral("dup"), QStringLiteral("Dup 2"), QStringLiteral("/opt/two")),
    };

    SystemBaselineManager manager = fixture.manager();
    EXPECT_FALSE(manager.getActiveBaseline());
    const SystemBaselineSnapshot snapshot = manager.createBaselineSnapshot(items);

    EXPECT_EQ(snapshot.items, items);
    EXPECT_EQ(snapshot.fileHashes.keys(), (QStringList{"a", "b", "dup"}));
    EXPECT_EQ(snapshot.fileHashes.value(QStringLiteral("a")),
              fixture.digestOf(QStringLiteral("/Applications/A.app/Contents/MacOS/A")));
    EXPECT_EQ(snapshot.fileHashes.value(QStringLiteral("dup")), fixture.digestOf(QStringLiteral("/opt/two")));
    EXPECT_EQ(snapshot.codeSigningStatuses.keys(), (QStringList{"a", "b", "dup", "kext", "pipe"}));
    EXPECT_EQ(snapshot.codeSigningStatuses.value(QStringLiteral("a")), CodeSignStatus::developerIDNotarized);
    EXPECT_EQ(snapshot.hostName, QSysInfo::machineHostName());
    EXPECT_FALSE(snapshot.osVersion.isEmpty());
    EXPECT_EQ(manager.getActiveBaseline(), snapshot);

    const QByteArray file = contentsOf(fixture.baselineFile());
    EXPECT_TRUE(
        file.startsWith("{\"id\":\"" + GuardJson::uuidText(snapshot.id).toUtf8() + "\",\"createdAt\":"));
    EXPECT_FALSE(file.contains('\n'));
    EXPECT_TRUE(file.contains("file:\\/\\/\\/Applications"));
    EXPECT_EQ(QJsonDocument::fromJson(file).object().keys().size(), 7);

    // The next start of the program finds the same baseline, to the millisecond.
    const SystemBaselineManager next = fixture.manager();
    ASSERT_TRUE(next.getActiveBaseline());
    EXPECT_EQ(*next.getActiveBaseline(), snapshot);
    EXPECT_EQ(next.getActiveBaseline()->createdAt.toMSecsSinceEpoch(),
              snapshot.createdAt.toMSecsSinceEpoch());
}

TEST(SystemBaselineTest, AnEmptyListMakesTheFolderAndAnEmptySnapshot)
{
    BaselineFixture fixture;
    SystemBaselineManager manager = fixture.manager();
    ASSERT_FALSE(QFileInfo::exists(fixture.dataFolder() + QStringLiteral("/Zelvix")));
    const SystemBaselineSnapshot snapshot = manager.createBaselineSnapshotAsync({}).result();
    EXPECT_TRUE(snapshot.items.isEmpty());
    const QByteArray file = contentsOf(fixture.baselineFile());
    EXPECT_TRUE(file.endsWith("\"items\":[],\"fileHashes\":{},\"codeSigningStatuses\":{}}"))
        << file.toStdString();
}

TEST(SystemBaselineTest, AnUnreadableFileIsNoBaselineAndIsReplacedByTheNextOne)
{
    BaselineFixture fixture;
    fixture.file(QStringLiteral("/opt/tool"), "t");
    const QList<PersistenceScanItem> items{
        BaselineFixture::entry(QStringLiteral("t"), QStringLiteral("T"), QStringLiteral("/opt/tool"))};
    const QByteArray good = [&] {
        SystemBaselineManager manager = fixture.manager();
        manager.createBaselineSnapshot(items);
        return contentsOf(fixture.baselineFile());
    }();
    QJsonObject withoutKey = QJsonDocument::fromJson(good).object();
    withoutKey.remove(QStringLiteral("osVersion"));
    QByteArray badStatus = good;
    badStatus.replace("\"unsigned\"", "\"trusted\"");

    const std::pair<const char*, QByteArray> damaged[] = {
        {"truncated", good.left(good.size() / 2)},
        {"key missing", QJsonDocument(withoutKey).toJson(QJsonDocument::Compact)},
        {"no JSON", QByteArray("not json")},
        {"unknown verdict", badStatus},
        {"empty", QByteArray()},
    };
    for (const auto& [label, bytes] : damaged) {
        SCOPED_TRACE(label);
        overwrite(fixture.baselineFile(), bytes);
        SystemBaselineManager manager = fixture.manager();
        EXPECT_FALSE(manager.getActiveBaseline());
        EXPECT_FALSE(manager.diffCurrentAgainstBaseline(items));
        EXPECT_EQ(contentsOf(fixture.baselineFile()), bytes);
        const SystemBaselineSnapshot replaced = manager.createBaselineSnapshot(items);
        EXPECT_EQ(SystemBaselineSnapshot::fromFile(contentsOf(fixture.baselineFile())), replaced);
    }
}

TEST(SystemBaselineTest, ClearingRemovesTheFileAndSucceedsWithoutOne)
{
    BaselineFixture fixture;
    SystemBaselineManager manager = fixture.manager();
    EXPECT_NO_THROW(manager.clearBaselineSnapshot());
    manager.createBaselineSnapshot({});
    ASSERT_TRUE(QFileInfo::exists(fixture.baselineFile()));
    manager.clearBaselineSnapshot();
    EXPECT_FALSE(QFileInfo::exists(fixture.baselineFile()));
    EXPECT_FALSE(manager.getActiveBaseline());
    EXPECT_FALSE(fixture.manager().getActiveBaseline());
}

TEST(SystemBaselineTest, ARefusedWriteKeepsTheOldBaselineInMemoryAndOnDisk)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make a folder the test user cannot write";
    BaselineFixture fixture;
    const SystemBaselineSnapshot old = [&] {
        SystemBaselineManager manager = fixture.manager();
        return manager.createBaselineSnapshot({});
    }();
    const QByteArray oldBytes = contentsOf(fixture.baselineFile());
    ASSERT_EQ(::chmod(QFile::encodeName(fixture.dataFolder()).constData(), 0755), 0);

    const int status = test::runUnprivileged([&] {
        SystemBaselineManager manager = fixture.manager();
        if (manager.getActiveBaseline() != old)
            return 1;
        try {
            manager.createBaselineSnapshot({});
            return 2;
        } catch (const platform::FileSystemError&) {
        }
        try {
            manager.clearBaselineSnapshot();
            return 3;
        } catch (const platform::FileSystemError&) {
        }
        return manager.getActiveBaseline() == old ? 0 : 4;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(contentsOf(fixture.baselineFile()), oldBytes);
}

} // namespace
} // namespace zelvix
