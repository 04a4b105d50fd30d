#include "CodeSignValidator.h"

#include "CodeSigningReportPrinter.h"
#include "FileFixture.h"

#include "fake/FakeSigningFactsSource.h"

#include <QFile>

#include <gtest/gtest.h>

#include <thread>

using namespace zelvix;
using platform::SigningFacts;

namespace {

const QByteArray kHash = QByteArray::fromHex("00112233445566778899aabbccddeeff00112233");
const QString kHashText = QStringLiteral("00112233445566778899aabbccddeeff00112233");
const QString kAdHocSigner = QStringLiteral("Ad-hoc (Lokalny podpis bez CA)");

SigningFacts facts(int validity, std::optional<std::uint32_t> flags, QStringList names,
                   std::optional<QString> team = std::nullopt)
{
    SigningFacts f;
    f.codeCreated = f.informationRead = true;
    f.validityResult = validity;
    f.flags = flags;
    f.certificateNames = std::move(names);
    f.teamIdentifier = std::move(team);
    f.uniqueHash = kHash;
    f.entitlements =
        QMap<QString, QString>{{QStringLiteral("com.apple.security.app-sandbox"), QStringLiteral("1")}};
    return f;
}

SigningFacts with(SigningFacts f, bool timestamp, bool ticket)
{
    f.hasTimestamp = timestamp;
    f.hasNotarizationTicket = ticket;
    return f;
}

CodeSigningReport report(CodeSignStatus status, std::optional<QString> signer, std::optional<QString> team,
                         bool notarized, QStringList authorities, bool kept = true)
{
    CodeSigningReport r;
    r.status = status;
    r.signerName = std::move(signer);
    r.teamID = std::move(team);
    r.isNotarized = notarized;
    r.authorities = std::move(authorities);
    if (kept) {
        r.cdHash = kHashText;
        r.entitlements =
            QMap<QString, QString>{{QStringLiteral("com.apple.security.app-sandbox"), QStringLiteral("1")}};
    }
    return r;
}

} // namespace

TEST(CodeSignValidatorRulesTest, EveryVerdict)
{
    const QString devID = QStringLiteral("Developer ID Application: Test (ABCDE12345)");
    const QString devCA = QStringLiteral("Developer ID Certification Authority");
    const QString root = QStringLiteral("Apple Root CA");
    const QString wwdr = QStringLiteral("Apple Worldwide Developer Relations Certification Authority");
    const QStringList devChain = {devID, devCA, root};
    const std::optional<QString> team = QStringLiteral("ABCDE12345");
    SigningFacts notCreated;
    SigningFacts unreadable = facts(0, 0, devChain);
    unreadable.informationRead = false;

    struct Case
    {
        const char* what;
        SigningFacts facts;
        bool anchored;
        CodeSigningReport expected;
    };
    const Case cases[] = {
        {"nothing to examine", notCreated, true, CodeSigningReport::unsignedDefault()},
        {"no signing information", unreadable, true, CodeSigningReport::unsignedDefault()},
        {"unsigned keeps hash and entitlements", facts(-67062, 2, devChain, team), true,
         report(CodeSignStatus::unsigned_, std::nullopt, std::nullopt, false, {})},
        {"broken, neither names nor ad hoc", facts(-67061, 0, {}, team), true,
         report(CodeSignStatus::unsigned_, std::nullopt, std::nullopt, false, {})},
        {"broken ad hoc", facts(-67061, 0x20002, {}, team), true,
         report(CodeSignStatus::invalidSignature, std::nullopt, team, false, {})},
        {"broken with names", facts(-67061, 0, devChain, team), false,
         report(CodeSignStatus::invalidSignature, devID, team, false, devChain)},
        {"any other failure", facts(-1, std::nullopt, {QStringLiteral("Someone")}), false,
         report(CodeSignStatus::invalidSignature, QStringLiteral("Someone"), std::nullopt, false,
                {"Someone"})},
        {"ad hoc drops names and team", facts(0, 0x20002, devChain, team), true,
         report(CodeSignStatus::adHoc, kAdHocSigner, std::nullopt, false, {})},
        {"Apple system",
         facts(0, 0, {"Software Signing", "Apple Code Signing Certification Authority", root}), true,
         report(CodeSignStatus::appleSystem, QStringLiteral("Software Signing"), QStringLiteral("APPLE"),
                true, {"Software Signing", "Apple Code Signing Certification Authority", root})},
        {"Apple root alone, team kept", facts(0, 0, {"Anyone", root}, team), true,
         report(CodeSignStatus::appleSystem, QStringLiteral("Anyone"), team, true, {"Anyone", root})},
        {"archive signing", facts(0, 0, {"Apple Software Archive Signing"}), true,
         report(CodeSignStatus::appleSystem, QStringLiteral("Apple Software Archive Signing"),
                QStringLiteral("APPLE"), true, {"Apple Software Archive Signing"})},
        {"a name that only begins like the root", facts(0, 0, {"Apple Root CA - G3"}), true,
         report(CodeSignStatus::selfSigned, QStringLiteral("Apple Root CA - G3"), std::nullopt, false,
                {"Apple Root CA - G3"})},
        {"App Store", facts(0, 0, {"Apple Mac OS App Store Signing", wwdr}, team), true,
         report(CodeSignStatus::appStore, QStringLiteral("Apple Mac OS App Store Signing"), team, true,
                {"Apple Mac OS App Store Signing", wwdr})},
        // The root's name alone decides before the App Store and Developer ID rules.
        {"App Store under the Apple root", facts(0, 0, {"Apple Mac OS App Store Signing", root}), true,
         report(CodeSignStatus::appleSystem, QStringLiteral("Apple Mac OS App Store Signing"),
                QStringLiteral("APPLE"), true, {"Apple Mac OS App Store Signing", root})},
        {"Apple names win over Developer ID", facts(0, 0, {devID, "Software Signing"}), true,
         report(CodeSignStatus::appleSystem, devID, QStringLiteral("APPLE"), true,
                {devID, "Software Signing"})},
        {"Developer ID with a ticket", with(facts(0, 0, {devID, devCA}, team), false, true), true,
         report(CodeSignStatus::developerIDNotarized, devID, team, true, {devID, devCA})},
        {"Developer ID with a timestamp", with(facts(0, 0, {devID, devCA}, team), true, false), true,
         report(CodeSignStatus::developerIDNotarized, devID, team, true, {devID, devCA})},
        {"Developer ID without either", facts(0, 0, {devID, devCA}, team), true,
         report(CodeSignStatus::developerIDUnnotarized, devID, team, false, {devID, devCA})},
        {"unanchored Apple names", facts(0, 0, {"Software Signing", root}), false,
         report(CodeSignStatus::selfSigned, QStringLiteral("Software Signing"), std::nullopt, false,
                {"Software Signing", root})},
        {"unanchored Developer ID", with(facts(0, 0, devChain, team), true, true), false,
         report(CodeSignStatus::selfSigned, devID, team, false, devChain)},
        {"unanchored App Store", facts(0, 0, {"Apple Mac OS App Store Signing"}), false,
         report(CodeSignStatus::selfSigned, QStringLiteral("Apple Mac OS App Store Signing"), std::nullopt,
                false, {"Apple Mac OS App Store Signing"})},
        {"anchored, other names", facts(0, 0, {"My Own CA"}), true,
         report(CodeSignStatus::selfSigned, QStringLiteral("My Own CA"), std::nullopt, false, {"My Own CA"})},
        {"valid, no names, no flags", facts(0, std::nullopt, {}, team), true,
         report(CodeSignStatus::unsigned_, std::nullopt, std::nullopt, false, {})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodeSignValidator::classify(c.facts, c.anchored), c.expected) << c.what;

    SigningFacts bare = facts(0, 0x2, {});
    bare.uniqueHash.reset();
    bare.entitlements.reset();
    const CodeSigningReport adHoc = CodeSignValidator::classify(bare, false);
    EXPECT_FALSE(adHoc.cdHash.has_value());
    EXPECT_FALSE(adHoc.entitlements.has_value());
}

TEST(CodeSignValidatorRulesTest, NoAnchorsShipWithoutTheirFiles)
{
    EXPECT_TRUE(CodeSignValidator::builtinAnchors().isEmpty());
}

namespace {

class CodeSignValidatorCacheTest : public ::testing::Test
{
protected:
    QString write(const QString& name, const QByteArray& bytes) { return m_files.write(name, bytes); }
    CodeSigningReport validate(const QString& path)
    {
        return m_validator.validate(QUrl::fromLocalFile(path));
    }

    test::FileFixture m_files;
    platform::FakeSigningFactsSource m_source;
    CodeSignValidator m_validator{m_source, platform::TrustAnchors()};
};

} // namespace

TEST_F(CodeSignValidatorCacheTest, OneEntryPerStandardizedPath)
{
    const QString plain = write(QStringLiteral("a/b"), "x");
    const QString dotted = m_files.root() + QStringLiteral("/a/./b");
    const QString climbing = m_files.root() + QStringLiteral("/a/../a/b");
    m_source.set(dotted, facts(0, 0x2, {}));

    // The first examination runs on the URL as given.
    EXPECT_EQ(validate(dotted).status, CodeSignStatus::adHoc);
    EXPECT_EQ(validate(plain).status, CodeSignStatus::adHoc);
    EXPECT_EQ(validate(climbing).status, CodeSignStatus::adHoc);
    EXPECT_EQ(m_source.reads(), 1);
    EXPECT_EQ(m_validator.cachedEntryCount(), 1);
}

TEST_F(CodeSignValidatorCacheTest, MissingPathsAreUnsignedAndCachedUntilSomethingAppears)
{
    const QString path = m_files.path(QStringLiteral("later"));
    EXPECT_EQ(validate(path), CodeSigningReport::unsignedDefault());
    EXPECT_EQ(validate(path), CodeSigningReport::unsignedDefault());
    EXPECT_EQ(m_source.reads(path), 1);

    m_source.set(path, facts(0, 0x2, {}));
    write(QStringLiteral("later"), "now");
    EXPECT_EQ(validate(path).status, CodeSignStatus::adHoc);
    EXPECT_EQ(m_source.reads(path), 2);
}

TEST_F(CodeSignValidatorCacheTest, ChangedFilesAreExaminedAgainUntouchedOnesNot)
{
    const QString rewritten = write(QStringLiteral("rewritten"), "first");
    const QString replaced = write(QStringLiteral("replaced"), "first");
    const QString untouched = write(QStringLiteral("untouched"), "first");
    for (const QString& path : {rewritten, replaced, untouched})
        m_source.set(path, facts(0, 0x2, {}));
    for (const QString& path : {rewritten, replaced, untouched})
        validate(path);

    write(QStringLiteral("rewritten"), "tampered");
    const QString swap = write(QStringLiteral("swap"), "first");
    ASSERT_EQ(::rename(QFile::encodeName(swap).constData(), QFile::encodeName(replaced).constData()), 0);
    m_source.set(rewritten, facts(-67061, 0x2, {}));

    EXPECT_EQ(validate(rewritten).status, CodeSignStatus::invalidSignature);
    EXPECT_EQ(validate(replaced).status, CodeSignStatus::adHoc);
    EXPECT_EQ(validate(untouched).status, CodeSignStatus::adHoc);
    EXPECT_EQ(m_source.reads(rewritten), 2);
    EXPECT_EQ(m_source.reads(replaced), 2);
    EXPECT_EQ(m_source.reads(untouched), 1);
    EXPECT_EQ(m_validator.cachedEntryCount(), 3);

    // A file gone since is examined again too.
    QFile::remove(untouched);
    validate(untouched);
    EXPECT_EQ(m_source.reads(untouched), 2);
}

TEST_F(CodeSignValidatorCacheTest, BoundedAtTenThousandEntriesUntilCleared)
{
    for (int i = 0; i < CodeSignValidator::kCacheLimit; ++i)
        validate(m_files.root() + QStringLiteral("/missing/") + QString::number(i));
    EXPECT_EQ(m_validator.cachedEntryCount(), CodeSignValidator::kCacheLimit);

    const QString late = m_files.path(QStringLiteral("late"));
    validate(late);
    validate(late);
    EXPECT_EQ(m_source.reads(late), 2);
    EXPECT_EQ(m_validator.cachedEntryCount(), CodeSignValidator::kCacheLimit);

    // A path already cached keeps being answered from the cache.
    const QString first = m_files.root() + QStringLiteral("/missing/0");
    validate(first);
    EXPECT_EQ(m_source.reads(first), 1);

    m_validator.clearCache();
    EXPECT_EQ(m_validator.cachedEntryCount(), 0);
    validate(late);
    validate(late);
    EXPECT_EQ(m_source.reads(late), 3);
    EXPECT_EQ(m_validator.cachedEntryCount(), 1);
}

TEST_F(CodeSignValidatorCacheTest, TwoThreadsShareOneEntry)
{
    const QString path = write(QStringLiteral("shared"), "x");
    m_source.set(path, facts(0, 0x2, {}));
    auto work = [&] {
        for (int i = 0; i < 200; ++i)
            EXPECT_EQ(validate(path).status, CodeSignStatus::adHoc);
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    EXPECT_EQ(m_validator.cachedEntryCount(), 1);
    EXPECT_LE(m_source.reads(path), 2);
}

TEST_F(CodeSignValidatorCacheTest, PathsAreMappedThroughTheHostButKeyedLogically)
{
    const QString hostFile = write(QStringLiteral("Library/Plugins/x.bundle"), "x");
    m_source.set(hostFile, facts(0, 0x2, {}));
    CodeSignValidator validator(m_source, platform::TrustAnchors(),
                                platform::HostPaths(m_files.root(), m_files.path(QStringLiteral("home"))));
    EXPECT_EQ(validator.validate(QUrl::fromLocalFile(QStringLiteral("/Library/Plugins/x.bundle"))).status,
              CodeSignStatus::adHoc);
    EXPECT_EQ(validator.validate(QUrl::fromLocalFile(QStringLiteral("/Library/./Plugins/x.bundle"))).status,
              CodeSignStatus::adHoc);
    EXPECT_EQ(m_source.reads(hostFile), 1);
    EXPECT_EQ(validator.validate(QUrl(QStringLiteral("https://127.0.0.1/x"))),
              CodeSigningReport::unsignedDefault());
}
