#include "SafetyGuard.h"

#include "HostTreeFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QUrl>

#include <gtest/gtest.h>

#include <optional>

#include <unistd.h>

namespace zelvix {
namespace {

QUrl fileUrl(const QString& path)
{
    QUrl url;
    url.setScheme(QStringLiteral("file"));
    url.setPath(path, QUrl::DecodedMode);
    return url;
}

std::optional<SafetyError> refusal(const SafetyGuard& guard, const QString& path)
{
    try {
        guard.validatePath(fileUrl(path));
    } catch (const SafetyError& error) {
        return error;
    }
    return std::nullopt;
}

/// A fixture machine with the links the cases need, resolved inside its root.
class SafetyGuardTest : public ::testing::Test
{
protected:
    SafetyGuardTest() : guard(host.hostPaths())
    {
        host.file(QStringLiteral("/private/tmp/a"));
        host.link(QStringLiteral("/tmp/a"), QStringLiteral("/private/tmp/a"));
        host.file(QStringLiteral("/private/var/folders/zz/b"));
        host.link(QStringLiteral("/tmp/b"), QStringLiteral("/private/var/folders/zz/b"));
        host.file(QStringLiteral("/Users/u/Documents/y"));
        host.link(QStringLiteral("/Users/u/Downloads/x"), QStringLiteral("/Users/u/Documents/y"));
        host.dir(QStringLiteral("/Applications/App.app"));
        host.link(QStringLiteral("/Users/u/Downloads/evil"), QStringLiteral("/Applications/App.app"));
        host.dir(QStringLiteral("/usr/bin"));
        host.dir(QStringLiteral("/usr/lib"));
        host.link(QStringLiteral("/bin"), QStringLiteral("usr/bin"));
        host.link(QStringLiteral("/Users/u/Downloads/libs"), QStringLiteral("../../../../../../usr/lib"));
    }

    test::HostTreeFixture host;
    SafetyGuard guard;
};

TEST_F(SafetyGuardTest, RefusesEachKindWithItsTextAndTheRawPaths)
{
    const QString blank = QStringLiteral("(pusta ścieżka)");
    const QString withNul = QStringLiteral("/Users/u/a") + QChar(u'\0') + QStringLiteral("b");
    struct Case
    {
        QString path;
        std::optional<SafetyError> expected;
    };
    const Case cases[] = {
        {QString(), SafetyError::invalidPath(blank)},
        {QStringLiteral(" \n\t "), SafetyError::invalidPath(blank)},
        {withNul, SafetyError::invalidPath(withNul)},
        {QStringLiteral("/System"), SafetyError::sipProtectedPath(QStringLiteral("/System"))},
        {QStringLiteral("/System/Library/x"),
         SafetyError::sipProtectedPath(QStringLiteral("/System/Library/x"))},
        {QStringLiteral("/SystemX"), std::nullopt},
        {QStringLiteral("/usrx/tool"), std::nullopt},
        {QStringLiteral("/usr/local/bin/tool"),
         SafetyError::systemProtectedPath(QStringLiteral("/usr/local/bin/tool"))},
        // On Debian /bin is a link into /usr: the resolved path is the one refused.
        {QStringLiteral("/bin/ls"), SafetyError::systemProtectedPath(QStringLiteral("/usr/bin/ls"))},
        {QStringLiteral("/sbin"), SafetyError::systemProtectedPath(QStringLiteral("/sbin"))},
        {QStringLiteral("/Library/Apple/x"),
         SafetyError::systemProtectedPath(QStringLiteral("/Library/Apple/x"))},
        {QStringLiteral("/Library/Audio/Plug-Ins/HAL"),
         SafetyError::systemProtectedPath(QStringLiteral("/Library/Audio/Plug-Ins/HAL"))},
        {QStringLiteral("/private/var/db/x"),
         SafetyError::systemProtectedPath(QStringLiteral("/private/var/db/x"))},
        {QStringLiteral("/var/db/x"), SafetyError::systemProtectedPath(QStringLiteral("/var/db/x"))},
        {QStringLiteral("/var/root"), SafetyError::systemProtectedPath(QStringLiteral("/var/root"))},
        {QStringLiteral("/private/var/folders/x"), std::nullopt},
        {QStringLiteral("/tmp/a"), std::nullopt},
        {QStringLiteral("/tmp/b"), std::nullopt},
        {QStringLiteral("/Users/u/Downloads/x"), std::nullopt},
        {QStringLiteral("/Users/u/Downloads/evil"),
         SafetyError::symlinkTraversalDetected(QStringLiteral("/Users/u/Downloads/evil"),
                                               QStringLiteral("/Applications/App.app"))},
        // A link climbing out of the root stays inside it, and lands in a protected folder.
        {QStringLiteral("/Users/u/Downloads/libs/x.so"),
         SafetyError::systemProtectedPath(QStringLiteral("/usr/lib/x.so"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const std::optional<SafetyError> got = refusal(guard, c.path);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << (got ? got->what() : "accepted");
        if (got) {
            EXPECT_EQ(*got, *c.expected);
            EXPECT_EQ(got->description(), c.expected->description());
        }
    }
}

TEST_F(SafetyGuardTest, DescriptionsAreTheFixedTextsFollowedByThePayload)
{
    EXPECT_EQ(
        SafetyError::symlinkTraversalDetected(QStringLiteral("/a/b"), QStringLiteral("/c/d")).description(),
        QStringLiteral("Wykryto niebezpieczne przekierowanie linku symbolicznego (Symlink Traversal): "
                       "/a/b \u2192 /c/d"));
    EXPECT_EQ(SafetyError::sipProtectedPath(QStringLiteral("/System")).description(),
              QStringLiteral("Ścieżka jest chroniona przez System Integrity Protection (SIP): /System"));
    EXPECT_EQ(SafetyError::systemProtectedPath(QStringLiteral("/usr")).description(),
              QStringLiteral(
                  "Operacja zablokowana: ścieżka należy do krytycznych zasobów systemu: /usr"));
    EXPECT_EQ(
        SafetyError::invalidPath(QStringLiteral("(pusta ścieżka)")).description(),
        QStringLiteral("Nieprawidłowa ścieżka pliku lub zawiera niedozwolone znaki NULL: (pusta ścieżka)"));
    EXPECT_EQ(SafetyError::excessiveBatchCount(501).description(),
              QStringLiteral("Przekroczono bezpieczny limit jednorazowo przetwarzanych plików (501)"));
}

TEST_F(SafetyGuardTest, BatchesAreCappedBeforeAnyPathIsExamined)
{
    QList<QUrl> batch;
    for (int i = 0; i < SafetyGuard::maxFilesPerBatch; ++i)
        batch << fileUrl(QStringLiteral("/Users/u/file%1").arg(i));
    EXPECT_NO_THROW(guard.validateBatch(batch));
    EXPECT_NO_THROW(guard.validateBatch({}));

    // The refused first entry is never looked at: the count decides first.
    batch.prepend(fileUrl(QStringLiteral("/usr/bin/tool")));
    try {
        guard.validateBatch(batch);
        FAIL() << "accepted 501 entries";
    } catch (const SafetyError& error) {
        EXPECT_EQ(error, SafetyError::excessiveBatchCount(501));
    }

    // Within the cap the first refusal in list order is the one thrown.
    const QList<QUrl> mixed{fileUrl(QStringLiteral("/Users/u/ok")), fileUrl(QStringLiteral("/sbin/x")),
                            fileUrl(QString())};
    try {
        guard.validateBatch(mixed);
        FAIL() << "accepted a protected path";
    } catch (const SafetyError& error) {
        EXPECT_EQ(error, SafetyError::systemProtectedPath(QStringLiteral("/sbin/x")));
    }
}

TEST(SafetyGuardFirmlinks, FoldsOnlyWholePrivateComponents)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("/private/var"), QStringLiteral("/var")},
        {QStringLiteral("/private/var/db/x"), QStringLiteral("/var/db/x")},
        {QStringLiteral("/private/tmp/a"), QStringLiteral("/tmp/a")},
        {QStringLiteral("/private/etc"), QStringLiteral("/etc")},
        {QStringLiteral("/private/varx"), QStringLiteral("/private/varx")},
        {QStringLiteral("/private/Var/db"), QStringLiteral("/private/Var/db")},
        {QStringLiteral("/private"), QStringLiteral("/private")},
        {QStringLiteral("/var/db"), QStringLiteral("/var/db")},
    };
    for (const auto& [path, folded] : cases)
        EXPECT_EQ(SafetyGuard::canonicalizeMacOSFirmlinks(path), folded) << path.toStdString();
}

/// This system's places, on a fixture machine whose user is "alice" with this process's id.
class LinuxPlacesTest : public ::testing::Test
{
protected:
    LinuxPlacesTest()
    {
        host.file(QStringLiteral("/tmp/mine.txt"));
        host.file(QStringLiteral("/var/tmp/mine.txt"));
        host.file(QStringLiteral("/dev/shm/mine.bin"));
        host.file(QStringLiteral("/run/user/%1/mine.sock").arg(::geteuid()));
        host.file(QStringLiteral("/run/media/alice/USB/photo.jpg"));
        host.file(QStringLiteral("/etc/passwd"));
        host.file(QStringLiteral("/var/lib/dpkg/status"));
        host.file(QStringLiteral("/usr/local/share/x"));
        host.file(QStringLiteral("~/Downloads/report.pdf"));
        host.file(QStringLiteral("~/Documents/x"));
        host.file(QStringLiteral("~/.local/share/Zelvix/Guard/QuarantineVault/ITEM/payload_x"));
        host.file(QStringLiteral("~/.config/zelvix/com.zelvix.app.plist"));
    }

    SafetyGuard guardFor(uid_t user) const
    {
        return SafetyGuard(host.hostPaths(),
                           {host.home() + QStringLiteral("/.local/share/Zelvix"),
                            host.home() + QStringLiteral("/.config/zelvix")},
                           ProtectedPlaces::User{QStringLiteral("alice"), user});
    }

    test::HostTreeFixture host;
};

TEST_F(LinuxPlacesTest, EachPlaceIsRefusedWithTheReasonThatApplies)
{
    const SafetyGuard guard = guardFor(::geteuid());
    const QString home = host.home();
    const QString myRun = QStringLiteral("/run/user/%1").arg(::geteuid());
    using E = SafetyError;
    struct Case
    {
        QString path;
        std::optional<SafetyError> expected;
    };
    const Case cases[] = {
        {QStringLiteral("/"), E::protectedFolder(QStringLiteral("/"))},
        {QStringLiteral("/home"), E::protectedFolder(QStringLiteral("/home"))},
        {QStringLiteral("/media"), E::protectedFolder(QStringLiteral("/media"))},
        {QStringLiteral("/run/media"), E::protectedFolder(QStringLiteral("/run/media"))},
        {QStringLiteral("/run/media/alice"), E::protectedFolder(QStringLiteral("/run/media/alice"))},
        {home, E::protectedFolder(home)},
        {home + QStringLiteral("/Downloads"), E::protectedFolder(home + QStringLiteral("/Downloads"))},
        {home + QStringLiteral("/Desktop"), E::protectedFolder(home + QStringLiteral("/Desktop"))},
        {QStringLiteral("/etc"), E::operatingSystemPath(QStringLiteral("/etc"))},
        {QStringLiteral("/etc/passwd"), E::operatingSystemPath(QStringLiteral("/etc/passwd"))},
        {QStringLiteral("/boot"), E::operatingSystemPath(QStringLiteral("/boot"))},
        {QStringLiteral("/root"), E::operatingSystemPath(QStringLiteral("/root"))},
        {QStringLiteral("/dev/sda"), E::operatingSystemPath(QStringLiteral("/dev/sda"))},
        {QStringLiteral("/proc/1"), E::operatingSystemPath(QStringLiteral("/proc/1"))},
        {QStringLiteral("/sys/kernel"), E::operatingSystemPath(QStringLiteral("/sys/kernel"))},
        {QStringLiteral("/lib64/ld.so"), E::operatingSystemPath(QStringLiteral("/lib64/ld.so"))},
        {QStringLiteral("/opt/app"), E::operatingSystemPath(QStringLiteral("/opt/app"))},
        {QStringLiteral("/run/lock"), E::operatingSystemPath(QStringLiteral("/run/lock"))},
        {QStringLiteral("/snap/core"), E::operatingSystemPath(QStringLiteral("/snap/core"))},
        {QStringLiteral("/srv/www"), E::operatingSystemPath(QStringLiteral("/srv/www"))},
        {QStringLiteral("/var/lib/dpkg"), E::operatingSystemPath(QStringLiteral("/var/lib/dpkg"))},
        {QStringLiteral("/tmp"), E::operatingSystemPath(QStringLiteral("/tmp"))},
        {myRun, E::operatingSystemPath(myRun)},
        // The macOS rule for "/usr" comes first and holds for "/usr/local" too.
        {QStringLiteral("/usr/local/share/x"), E::systemProtectedPath(QStringLiteral("/usr/local/share/x"))},
        {home + QStringLiteral("/.local/share/Zelvix/Guard/QuarantineVault/ITEM"),
         E::applicationDataPath(home + QStringLiteral("/.local/share/Zelvix/Guard/QuarantineVault/ITEM"))},
        {home + QStringLiteral("/.local/share/Zelvix"),
         E::applicationDataPath(home + QStringLiteral("/.local/share/Zelvix"))},
        {home + QStringLiteral("/.config/zelvix/com.zelvix.app.plist"),
         E::applicationDataPath(home + QStringLiteral("/.config/zelvix/com.zelvix.app.plist"))},
        // A climb without a link is judged by where it lands, never as a link.
        {home + QStringLiteral("/Downloads/../../../../../../etc/passwd"),
         E::operatingSystemPath(QStringLiteral("/etc/passwd"))},
        {home + QStringLiteral("/Downloads/../Documents/x"), std::nullopt},
        // Past a file nothing exists, and nothing there climbs out unseen.
        {QStringLiteral("/tmp/mine.txt/../../etc/passwd"),
         E::operatingSystemPath(QStringLiteral("/etc/passwd"))},
        {QStringLiteral("/tmp/mine.txt"), std::nullopt},
        {QStringLiteral("/var/tmp/mine.txt"), std::nullopt},
        {QStringLiteral("/dev/shm/mine.bin"), std::nullopt},
        {myRun + QStringLiteral("/mine.sock"), std::nullopt},
        {QStringLiteral("/run/media/alice/USB/photo.jpg"), std::nullopt},
        {QStringLiteral("/tmp/not-there-yet"), std::nullopt},
        {home + QStringLiteral("/Downloads/report.pdf"), std::nullopt},
        {QStringLiteral("/media/alice/disk/file"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const std::optional<SafetyError> got = refusal(guard, c.path);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << (got ? got->what() : "accepted");
        if (got)
            EXPECT_EQ(got->description(), c.expected->description());
    }
}

TEST_F(LinuxPlacesTest, SharedFoldersAdmitOnlyTheUsersOwnItems)
{
    // The same files, judged for a user who does not own them.
    const SafetyGuard guard = guardFor(::geteuid() + 4242);
    for (const QString& path : {QStringLiteral("/tmp/mine.txt"), QStringLiteral("/var/tmp/mine.txt"),
                                QStringLiteral("/dev/shm/mine.bin")}) {
        SCOPED_TRACE(path.toStdString());
        const auto got = refusal(guard, path);
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, SafetyError::otherUsersItem(path));
    }
    EXPECT_FALSE(refusal(guard, host.home() + QStringLiteral("/Downloads/report.pdf")));
    EXPECT_FALSE(refusal(guard, QStringLiteral("/tmp/not-there-yet")));
}

// A home folder (and a Downloads folder) that are links to another disk are still home.
TEST(SafetyGuardLinkedHome, AHomeThatIsALinkIsStillTheHome)
{
    test::HostTreeFixture host(QStringLiteral("disk/alice"));
    const QString base = QFileInfo(host.home()).path() + QStringLiteral("/..");
    const QString home = QDir::cleanPath(base + QStringLiteral("/home-link"));
    ASSERT_EQ(::symlink(QFile::encodeName(host.home()).constData(), QFile::encodeName(home).constData()), 0);
    host.file(QStringLiteral("~/Documents/letter.txt"));
    host.file(QStringLiteral("~/elsewhere/Downloads/file.zip"));
    ASSERT_EQ(::symlink("elsewhere/Downloads",
                        QFile::encodeName(host.home() + QStringLiteral("/Downloads")).constData()),
              0);
    const SafetyGuard guard(platform::HostPaths(host.systemRoot(), home), {},
                            ProtectedPlaces::User{QStringLiteral("alice"), ::geteuid()});

    EXPECT_FALSE(refusal(guard, home + QStringLiteral("/Documents/letter.txt")));
    EXPECT_FALSE(refusal(guard, home + QStringLiteral("/Downloads/file.zip")));
    const auto wholeHome = refusal(guard, home);
    ASSERT_TRUE(wholeHome);
    EXPECT_EQ(*wholeHome, SafetyError::protectedFolder(host.home()));
    const auto wholeDownloads = refusal(guard, home + QStringLiteral("/Downloads"));
    ASSERT_TRUE(wholeDownloads);
    EXPECT_EQ(wholeDownloads->kind(), SafetyError::Kind::protectedFolder);
}

} // namespace
} // namespace zelvix
