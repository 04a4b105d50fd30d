#include "SafetyGuard.h"

#include "HostTreeFixture.h"

#include <QList>
#include <QUrl>

#include <gtest/gtest.h>

#include <optional>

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
                  "Operacja zablokowana: ścieżka należy do krytycznych zasobów systemowych macOS: /usr"));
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

} // namespace
} // namespace zelvix
