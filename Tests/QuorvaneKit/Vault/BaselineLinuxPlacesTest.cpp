#include "BaselineFixture.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;

TEST(BaselineLinuxPlacesTest, TheBaselineSeesANewAutostartEntry)
{
    BaselineFixture fx;
    fx.file(QStringLiteral("/usr/bin/true"));
    fx.file(QStringLiteral("/etc/systemd/system/clean.service"), "[Service]\nExecStart=/usr/bin/true\n");
    SystemBaselineManager manager = fx.manager();
    manager.createBaselineSnapshot(fx.scanner.scanAllSynchronously());

    fx.file(QStringLiteral("~/.config/autostart/x.desktop"), "[Desktop Entry]\nName=X\nExec=/tmp/x.sh\n");
    fx.file(QStringLiteral("/etc/cron.d/job"), "* * * * * root /usr/bin/true\n");
    const auto report = manager.diffCurrentAgainstBaseline(fx.scanner.scanAllSynchronously());
    ASSERT_TRUE(report);
    QStringList added;
    for (const auto& item : report->addedItems)
        added << item.name.polish();
    EXPECT_EQ(added, (QStringList{"Autostart XDG: X", "Cron [job] linia 1"}));
    EXPECT_TRUE(report->removedItems.isEmpty());
}

namespace {

// Writes `contents` to the file of exactly these bytes (a name QFile cannot spell).
void writeBytesNamed(const QByteArray& hostPath, const QByteArray& contents)
{
    const int fd = ::open(hostPath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << hostPath.toStdString();
    EXPECT_EQ(::write(fd, contents.constData(), size_t(contents.size())), contents.size());
    ::close(fd);
}

QList<PersistenceScanItem> autostartEntries(const QList<PersistenceScanItem>& items)
{
    QList<PersistenceScanItem> found;
    for (const auto& item : items)
        if (item.name.polish() == QStringLiteral("Autostart XDG: Doc"))
            found << item;
    return found;
}

} // namespace

// An entry whose file name is not UTF-8 and its sibling spelled with U+FFFD in that place are
// two entries through the scan, the stored baseline and the comparison.
TEST(BaselineLinuxPlacesTest, AnAutostartNameThatIsNotUtf8StaysItsOwnEntry)
{
    const QByteArray entry = "[Desktop Entry]\nName=Doc\nExec=/usr/bin/true\n";
    for (const bool changeOddOne : {true, false}) {
        SCOPED_TRACE(changeOddOne ? "the odd-named file changes" : "its sibling changes");
        BaselineFixture fx;
        fx.file(QStringLiteral("/usr/bin/true"));
        fx.file(QStringLiteral("~/.config/autostart/doc\uFFFD.desktop"), entry);
        const QByteArray oddLogical = QFile::encodeName(fx.home()) + "/.config/autostart/doc\xff.desktop";
        const QByteArray oddHost = fx.hostPaths().map(platform::NativePath(oddLogical)).bytes();
        writeBytesNamed(oddHost, entry);

        const QList<PersistenceScanItem> scanned = autostartEntries(fx.scanner.scanAllSynchronously());
        ASSERT_EQ(scanned.size(), 2);
        const auto odd = std::find_if(scanned.begin(), scanned.end(),
                                      [](const PersistenceScanItem& i) { return i.nativeId.has_value(); });
        ASSERT_NE(odd, scanned.end());
        EXPECT_EQ(odd->nativeId->bytes(), oddLogical);
        EXPECT_EQ(platform::NativePath::fromLocalFileUrl(*odd->configurationURL)->bytes(), oddLogical);
        EXPECT_EQ(scanned[0].id, scanned[1].id) << "both show alike";
        EXPECT_NE(scanned[0].identity(), scanned[1].identity());

        SystemBaselineManager manager = fx.manager();
        manager.createBaselineSnapshot(fx.scanner.scanAllSynchronously());
        QFile stored(fx.baselineFile());
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        const QByteArray contents = stored.readAll();
        EXPECT_EQ(contents.count("\"idBytes\""), 1) << "only the odd name carries bytes";
        // The file escapes "/", which base64 may hold.
        EXPECT_TRUE(contents.contains(QByteArray(oddLogical).toBase64().replace("/", "\\/")));

        // A manager that loads the stored file sees both entries and a digest for each.
        SystemBaselineManager reloaded = fx.manager();
        const auto baseline = reloaded.getActiveBaseline();
        ASSERT_TRUE(baseline);
        EXPECT_EQ(autostartEntries(baseline->items), scanned);
        for (const auto& item : scanned)
            EXPECT_EQ(baseline->fileHashes.value(item.identity()),
                      platform::FileDigest::sha256(fx.host(QStringLiteral("/usr/bin/true"))))
                << "the digest is the program's";

        // Point the changed entry at another program: only that entry is modified.
        fx.file(QStringLiteral("/usr/bin/env"));
        const QByteArray changed = "[Desktop Entry]\nName=Doc\nExec=/usr/bin/env\n";
        if (changeOddOne)
            writeBytesNamed(oddHost, changed);
        else
            fx.file(QStringLiteral("~/.config/autostart/doc\uFFFD.desktop"), changed);
        const auto report = reloaded.diffCurrentAgainstBaseline(fx.scanner.scanAllSynchronously());
        ASSERT_TRUE(report);
        EXPECT_TRUE(report->addedItems.isEmpty());
        EXPECT_TRUE(report->removedItems.isEmpty());
        ASSERT_EQ(report->modifiedItems.size(), 1);
        EXPECT_EQ(report->modifiedItems[0].currentItem.nativeId.has_value(), changeOddOne);
        EXPECT_EQ(report->modifiedItems[0].currentItem.executableURL, QUrl::fromLocalFile("/usr/bin/env"));
        // The fixture's clean-up walks names as text and cannot reach this one.
        ::unlink(oddHost.constData());
    }
}

// A baseline the earlier release wrote keeps each entry's name as Polish text only: it is read
// back once into the sentence a fresh scan makes, so the same entries compare equal and unchanged.
TEST(BaselineLinuxPlacesTest, ABaselineOfTheEarlierFormMatchesAFreshScanOfTheSameEntries)
{
    BaselineFixture fx;
    fx.file(QStringLiteral("/usr/bin/true"));
    fx.file(QStringLiteral("/etc/systemd/system/clean.service"), "[Service]\nExecStart=/usr/bin/true\n");
    fx.file(QStringLiteral("/etc/cron.d/job"), "* * * * * root /usr/bin/true\n");
    const QList<PersistenceScanItem> scanned = fx.scanner.scanAllSynchronously();

    QFile fixture(fixturePath(QStringLiteral("GuardVault/baseline-previous-release.json")));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray earlier = fixture.readAll();
    ASSERT_FALSE(earlier.contains("nameSentence"));
    QDir().mkpath(QFileInfo(fx.baselineFile()).path());
    QFile stored(fx.baselineFile());
    ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
    stored.write(earlier);
    stored.close();

    SystemBaselineManager manager = fx.manager();
    const std::optional<SystemBaselineSnapshot> baseline = manager.getActiveBaseline();
    ASSERT_TRUE(baseline);
    EXPECT_EQ(baseline->items, scanned);
    const std::optional<BaselineDiffReport> report = manager.diffCurrentAgainstBaseline(scanned);
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->addedItems.isEmpty());
    EXPECT_TRUE(report->removedItems.isEmpty());
    EXPECT_TRUE(report->modifiedItems.isEmpty());
    QStringList names;
    for (const PersistenceScanItem& item : baseline->items) {
        EXPECT_TRUE(item.name.isPhrase()) << item.name.polish().toStdString();
        names << item.name.polish();
    }
    EXPECT_EQ(names, (QStringList{"Cron [job] linia 1", "Usługa systemd: clean.service"}));

    // Written again, the file keeps the Polish names for the earlier readers and the kinds beside them.
    manager.createBaselineSnapshot(scanned);
    QFile rewritten(fx.baselineFile());
    ASSERT_TRUE(rewritten.open(QIODevice::ReadOnly));
    const QByteArray now = rewritten.readAll();
    EXPECT_TRUE(now.contains("\"name\":\"Usługa systemd: clean.service\"")) << now.toStdString();
    EXPECT_TRUE(
        now.contains("\"nameSentence\":{\"kind\":\"nameSystemdUnit\",\"values\":[\"clean.service\"]}"))
        << now.toStdString();
}
