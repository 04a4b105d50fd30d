// The package texts as packages read directly give them (xar archives the tests write), and
// the payload rules over a long listing.
#include "CodeSignValidator.h"
#include "InstallerPackageInspector.h"
#include "TrustAnchors.h"
#include "linux/XarPackageTexts.h"

#include "ByteMutator.h"
#include "FileFixture.h"
#include "ResidentPages.h"
#include "TestCertificates.h"
#include "XarBuilder.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>

#include <random>

#include <ctime>

using namespace zelvix;
using namespace zelvix::test;

namespace {

// Serves both as the name in the leaf certificate and as the authority the reports are expected to
// show.
const QString kDeveloper = QStringLiteral("Developer ID Installer: Test (ABCDE12345)");

// Shares one root and one leaf identity among the tests of the suite, while the files and the
// reader are made anew for each test. The reader trusts just the test root, so a chain ending
// there counts as trusted here and nowhere else.
class XarPackageTextsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        root = new TestIdentity(TestIdentity::makeRoot(QStringLiteral("Zelvix Test Root")));
        leaf = new TestIdentity(TestIdentity::issueRsa(*root, kDeveloper));
    }
    static void TearDownTestSuite()
    {
        delete leaf;
        delete root;
    }

    // The default name matters: the signature text quotes the file name, and the expected texts
    // spell out "Tool.pkg".
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("Tool.pkg"))
    {
        return m_files.write(name, bytes);
    }

    static inline TestIdentity* root = nullptr;
    static inline TestIdentity* leaf = nullptr;
    FileFixture m_files;
    // Dereferences root while the test object is being built, which works because SetUpTestSuite
    // runs before the first test object is constructed.
    platform::XarPackageTexts m_trusting{platform::TrustAnchors::fromDer({root->der()})};
};

} // namespace

TEST(PayloadListingTest, LongListingsAreReadWhole)
{
    QString listing;
    for (int i = 0; i < 6000; ++i)
        listing += QStringLiteral("./Library/Application Support/x/file-%1\n").arg(i);
    // Makes sure the listing really exceeds 64 KiB; a shorter one would pass even if reading
    // stopped at a buffer of that size.
    ASSERT_GT(listing.toUtf8().size(), 64 * 1024);
    // Trimming removes the newline after the last path, so the count below is exactly the 6000
    // lines appended.
    const QStringList paths = InstallerPackageInspector::readPayloadPaths(listing.trimmed());
    ASSERT_EQ(paths.size(), 6000);
    EXPECT_EQ(paths.last(), QStringLiteral("./Library/Application Support/x/file-5999"));
}

TEST_F(XarPackageTextsTest, PayloadMembersAreListedAsTheToolPrintsThem)
{
    const QByteArray main = XarBuilder::gzipCpio({QStringLiteral("."), QStringLiteral("./Library/"),
                                                  QStringLiteral("./Library/LaunchDaemons/"),
                                                  QStringLiteral("./Library/LaunchDaemons/daemon.plist")});
    const QByteArray second = XarBuilder::gzipCpio({QStringLiteral("./usr/local/bin/tool")});
    // Two members are there to be listed: the main payload with four entries and the tool payload
    // with one. The scripts archive, the payload nested two folders deep and the one that starts
    // with "pbzx" must add no lines.
    const QString path = write(XarBuilder::xarWithMembers({
        {QStringLiteral("Distribution"), "<installer-gui-script/>"},
        {QStringLiteral("com.example.main.pkg/Payload"), main},
        {QStringLiteral("com.example.main.pkg/Scripts"),
         XarBuilder::gzipCpio({QStringLiteral("./postinstall")})},
        {QStringLiteral("com.example.tool.pkg/Payload"), second},
        {QStringLiteral("deep/er/Payload"), second},
        {QStringLiteral("com.example.pbzx.pkg/Payload"), QByteArray("pbzx") + QByteArray(64, '\x01')},
    }));
    const QStringList lines = m_trusting.payloadText(path).split(QLatin1Char('\n'));
    // The set ignores order and repeats. Folder entries lose their trailing slash, so "./Library/"
    // becomes "./Library".
    EXPECT_EQ(QSet<QString>(lines.begin(), lines.end()),
              (QSet<QString>{QStringLiteral("."), QStringLiteral("./Library"),
                             QStringLiteral("./Library/LaunchDaemons"),
                             QStringLiteral("./Library/LaunchDaemons/daemon.plist"),
                             QStringLiteral("./usr/local/bin/tool")}));
    // Catches what the set cannot: the nested payload holds the same path as the tool payload, so
    // listing it too would give 6 lines with an unchanged set.
    EXPECT_EQ(lines.size(), 5);

    // A payload at the top level, outside a component folder, is listed as well.
    const QString flat = write(XarBuilder::xarWithMembers({{QStringLiteral("Payload"), second}}), "Flat.pkg");
    EXPECT_EQ(m_trusting.payloadText(flat), QStringLiteral("./usr/local/bin/tool"));
    EXPECT_EQ(m_trusting.signatureText(flat),
              QStringLiteral("Package \"Flat.pkg\":\n   Status: no signature"));

    // The rules then run on these texts unchanged.
    const PackageInspectionReport report =
        InstallerPackageInspector(m_trusting).inspectPackage(QUrl::fromLocalFile(path));
    EXPECT_FALSE(report.isSigned);
    EXPECT_EQ(report.severity, ThreatSeverity::high);
    EXPECT_EQ(report.suspiciousReasons.size(), 4);
}

TEST_F(XarPackageTextsTest, SignatureIsJudgedAgainstTheAnchors)
{
    const QString path = write(XarBuilder::signedXar(*leaf, {leaf->der(), root->der()}));
    // The chain is printed in the order the certificates were put into the archive, signer first
    // and root last, numbered from 1.
    EXPECT_EQ(m_trusting.signatureText(path),
              QStringLiteral("Package \"Tool.pkg\":\n   Status: signed\n   Certificate Chain:\n    1. ") +
                  kDeveloper + QStringLiteral("\n    2. Zelvix Test Root"));
    const PackageInspectionReport trusted =
        InstallerPackageInspector(m_trusting).inspectPackage(QUrl::fromLocalFile(path));
    EXPECT_TRUE(trusted.isSigned);
    EXPECT_TRUE(trusted.isTrusted);
    EXPECT_EQ(trusted.signatureAuthority, kDeveloper);
    EXPECT_FALSE(trusted.isSuspicious);

    // The shipped anchors do not know the test root.
    const PackageInspectionReport untrusted =
        InstallerPackageInspector().inspectPackage(QUrl::fromLocalFile(path));
    // Being signed and being trusted are separate answers: the same file is still signed under
    // other anchors, but it loses its trust and its authority, and the reason names the signer as
    // unknown.
    EXPECT_TRUE(untrusted.isSigned);
    EXPECT_FALSE(untrusted.isTrusted);
    EXPECT_EQ(untrusted.signatureAuthority, std::nullopt);
    EXPECT_EQ(GuardSentences::polish(untrusted.suspiciousReasons),
              QStringList{QStringLiteral("Podpis cyfrowy instalatora pochodzi z niezaufanego lub wycofanego "
                                         "certyfikatu: Nieznany.")});
}

TEST_F(XarPackageTextsTest, DamagedSignaturesAndPackagesNeverCountAsSigned)
{
    const QByteArray good = XarBuilder::signedXar(*leaf, {leaf->der(), root->der()});
    const qsizetype signatureAt = XarBuilder::signatureOffset(good);
    QByteArray signatureByte = good;
    // Flipping a single bit keeps the length and the table of contents intact, so only the
    // signature check itself can notice the change.
    signatureByte[signatureAt + 100] = char(signatureByte[signatureAt + 100] ^ 0x01);
    QByteArray checksumByte = good;
    checksumByte[signatureAt - 3] = char(checksumByte[signatureAt - 3] ^ 0x80);
    QByteArray lyingLength = good;
    // Offset 8 of a xar header holds the compressed length of the table of contents, big-endian.
    // Setting it to the size of the whole file makes header plus table longer than the file.
    qToBigEndian<quint64>(quint64(good.size()), reinterpret_cast<uchar*>(lyingLength.data()) + 8);
    // Carries the same name as the suite's leaf but is a different certificate, so matching by
    // name would accept it while checking the signature against it must fail.
    const TestIdentity ecLeaf = TestIdentity::issue(*root, kDeveloper, false);

    struct Case
    {
        const char* name;
        QByteArray bytes;
        QString status; // empty: no text at all
    };
    // The cases fall into two groups. Where the table can still be read but the signature or a
    // certificate is bad, the text says "invalid signature"; where the table cannot be read, there
    // is no text at all. Neither may count as signed.
    const QList<Case> cases{
        {"a signature byte changed", signatureByte, QStringLiteral("invalid signature")},
        {"a checksum byte changed", checksumByte, QStringLiteral("invalid signature")},
        {"certificate that is no DER", XarBuilder::signedXar(*leaf, {}, {QStringLiteral("AAAAAAAA")}),
         QStringLiteral("invalid signature")},
        {"certificate that is no base64", XarBuilder::signedXar(*leaf, {}, {QStringLiteral("@@@@")}),
         QStringLiteral("invalid signature")},
        {"the wrong signer's certificate", XarBuilder::signedXar(*leaf, {ecLeaf.der(), root->der()}),
         QStringLiteral("invalid signature")},
        {"truncated header", good.left(20), {}},
        {"table of contents past the file", lyingLength, {}},
        {"not a xar", QByteArray("PK\x03\x04 zip", 8), {}},
        {"unparsable table", XarBuilder::xarFromToc("<xar><toc><signature style=\"RSA\">", {}), {}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(c.bytes);
        const QString text = m_trusting.signatureText(path);
        const QString expected =
            c.status.isEmpty() ? QString() : QStringLiteral("Package \"Tool.pkg\":\n   Status: ") + c.status;
        EXPECT_EQ(text, expected);
        EXPECT_FALSE(
            InstallerPackageInspector(m_trusting).inspectPackage(QUrl::fromLocalFile(path)).isSigned);
        // Holds for both groups, so a damaged file leaves the payload rules nothing to work on.
        EXPECT_EQ(m_trusting.payloadText(path), QString());
    }
}

TEST_F(XarPackageTextsTest, OddPayloadsGiveFewerLinesNeverACrash)
{
    const QString longName = QStringLiteral("./") + QString(100000, QLatin1Char('a'));
    // The second payload starts with the gzip magic bytes, so it gets past a check of the first
    // two bytes and has to fail in the decompression.
    const QString path = write(XarBuilder::xarWithMembers({
        {QStringLiteral("Payload"), XarBuilder::gzipCpio({QStringLiteral("./short"), longName})},
        {QStringLiteral("b.pkg/Payload"), QByteArray("\x1f\x8b garbage that is no gzip", 26)},
    }));
    const QStringList lines = m_trusting.payloadText(path).split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("./short")));
    // The test leaves open whether the name of about 100,000 characters is listed or dropped; the
    // garbage payload may not add a line in either case.
    EXPECT_LE(lines.size(), 2);

    // Special files are never opened.
    EXPECT_EQ(m_trusting.payloadText(QStringLiteral("/dev/zero")), QString());
    // A folder is not a package either and gives empty text, not an error.
    EXPECT_EQ(m_trusting.signatureText(m_files.root()), QString());
}

TEST_F(XarPackageTextsTest, MutatedPackagesAreReadWithoutFault)
{
    const QByteArray tocSigned = XarBuilder::signedXar(*leaf, {leaf->der(), root->der()});
    const QByteArray withPayload =
        XarBuilder::xarWithMembers({{QStringLiteral("a.pkg/Payload"),
                                     XarBuilder::gzipCpio({QStringLiteral("."), QStringLiteral("./Library/"),
                                                           QStringLiteral("./Library/x")})}});
    // The fixed seed yields the same sequence of mutants on each run, so a failing round can be
    // repeated.
    std::mt19937 random(4115);
    ByteMutator mutator(random, {4, 16, 64});
    const QString path = m_files.path("mutant.pkg");
    for (int round = 0; round < 600; ++round) {
        QFile out(path);
        // The same file is reused for 600 rounds; truncating keeps the tail of a longer mutant out
        // of the next one.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(mutator.mutate(round % 2 == 0 ? tocSigned : withPayload));
        // Closing flushes the bytes, which the reader then loads through the path.
        out.close();
        // An archive without a signature cannot gain one by damage.
        const QString signature = m_trusting.signatureText(path);
        // Odd rounds damage the unsigned archive. Nothing is asserted for the signed one, since a
        // mutation may land where the signature does not reach.
        if (round % 2 == 1) {
            EXPECT_FALSE(signature.contains(QLatin1String("Status: signed")));
        }
        // The result is dropped on purpose: the call only has to return.
        m_trusting.payloadText(path);
    }
}

// A package is listed up to its bounds, over all its payloads, and says which one it met;
// the inspector carries that into its report. (The time bound is not tested: a test that
// depends on the clock could fail on a busy machine.)
TEST_F(XarPackageTextsTest, ListingsStopAtTheirBoundsAndSaySo)
{
    using Limit = platform::PackageToolTexts::PayloadLimit;
    // Three entries and then two: with a bound of 4 the listing must stop inside the second
    // payload, which shows that the count runs across payloads instead of starting again at each.
    const QString many = write(XarBuilder::xarWithMembers({
        {QStringLiteral("a.pkg/Payload"), XarBuilder::gzipCpio({"./1", "./2", "./3"})},
        {QStringLiteral("b.pkg/Payload"), XarBuilder::gzipCpio({"./4", "./5"})},
    }), "Many.pkg");
    // The zeros fill 8 MiB against a bound of 1 MiB. An entry's name comes before its data in a
    // cpio archive, so "./zeros" is still listed, while "./after" lies beyond the bound.
    const QString bomb = write(XarBuilder::xarWithMembers({
        {QStringLiteral("Payload"),
         XarBuilder::gzipCpioWithZeros({"./before"}, "./zeros", 8 * 1024 * 1024, {"./after"})},
    }), "Bomb.pkg");

    const platform::XarPackageTexts bounded(platform::TrustAnchors::fromDer({root->der()}),
                                            {.maxEntries = 4, .maxDecompressedBytes = 1024 * 1024});
    const auto fourEntries = bounded.payloadListing(many);
    EXPECT_EQ(fourEntries.text, QStringLiteral("./1\n./2\n./3\n./4"));
    EXPECT_EQ(fourEntries.stoppedAt, Limit::entries);
    const auto unpacked = bounded.payloadListing(bomb);
    EXPECT_EQ(unpacked.text, QStringLiteral("./before\n./zeros"));
    EXPECT_EQ(unpacked.stoppedAt, Limit::decompressedBytes);

    // Within the bounds everything is listed and nothing is said.
    const auto whole = m_trusting.payloadListing(bomb);
    EXPECT_EQ(whole.text, QStringLiteral("./before\n./zeros\n./after"));
    EXPECT_EQ(whole.stoppedAt, Limit::none);
    EXPECT_EQ(m_trusting.payloadText(many), QStringLiteral("./1\n./2\n./3\n./4\n./5"));

    // The inspector gets the same bounds as the reader, and its sentence quotes the one that was
    // met: 1024 * 1024 is 1048576. The paths found before the stop stay in the report.
    const PackageInspectionReport cut =
        InstallerPackageInspector(bounded, platform::HostPaths(),
                                  {.maxEntries = 4, .maxDecompressedBytes = 1024 * 1024})
            .inspectPackage(QUrl::fromLocalFile(bomb));
    EXPECT_EQ(cut.installedPaths, (QStringList{QStringLiteral("./before"), QStringLiteral("./zeros")}));
    ASSERT_TRUE(cut.incompleteReason);
    EXPECT_EQ(*cut.incompleteReason,
              GuardSentence::of(GuardPhraseKind::installerPartlyCheckedBytes, {QStringLiteral("1048576")}));
    EXPECT_EQ(cut.incompleteReason->polish(),
              QStringLiteral(
                  "Sprawdzono tylko część ładunku instalatora: limit rozpakowanych danych (1048576 B)."));
    EXPECT_EQ(
        InstallerPackageInspector(m_trusting).inspectPackage(QUrl::fromLocalFile(bomb)).incompleteReason,
        std::nullopt);
}

namespace {

// Counts the processor time of the calling thread, not the time on the wall, so waiting behind
// other processes does not use up the limit.
double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

} // namespace

// A small package whose table of contents lists millions of files is judged by the table's
// declared length before anything parses it: the listing ends there, said as the bytes bound,
// within a generous bound of processor time and memory. A table that inflates past what it
// declares is stopped the same way.
TEST_F(XarPackageTextsTest, AHugeTableOfContentsIsRefusedBeforeItIsParsed)
{
    using Limit = platform::PackageToolTexts::PayloadLimit;
    // A million files: about 72 MB of table, over a bytes bound of 16 MB.
    const platform::PackageToolTexts::PayloadBounds bounds{.maxDecompressedBytes = 16 * 1024 * 1024};
    const platform::XarPackageTexts bounded(platform::TrustAnchors::fromDer({root->der()}), bounds);
    const QString huge = write(XarBuilder::xarWithManyFiles(1'000'000), "Huge.pkg");
    const std::uint64_t residentBefore = peakResidentKiB();
    // A reading of zero would mean that memory is not being measured, and the growth check below
    // would prove nothing.
    ASSERT_GT(residentBefore, 0u);
    const double cpuBefore = threadCpuSeconds();
    const auto listing = bounded.payloadListing(huge);
    EXPECT_LT(threadCpuSeconds() - cpuBefore, 10.0);
    // 64 MiB is less than the roughly 72 MB of the table, so holding the whole inflated table
    // would break this.
    EXPECT_LT(peakResidentKiB() - residentBefore, 64u * 1024u);
    EXPECT_EQ(listing.text, QString());
    EXPECT_EQ(listing.stoppedAt, Limit::decompressedBytes);
    EXPECT_TRUE(InstallerPackageInspector(bounded, platform::HostPaths(), bounds)
                    .inspectPackage(QUrl::fromLocalFile(huge))
                    .incompleteReason);

    // At about 72 bytes an entry, 20,000 files come to some 1.4 MB of table against the 4096 bytes
    // declared. The reader with default bounds is used, so the stop comes from the false length
    // and not from a tightened bound.
    const auto lying = m_trusting.payloadListing(write(XarBuilder::xarWithManyFiles(20'000, 4096), "Lying.pkg"));
    EXPECT_EQ(lying.text, QString());
    EXPECT_EQ(lying.stoppedAt, Limit::decompressedBytes);
}

// The table's own limit holds under any payload bound: a table over it, inflated or compressed,
// is neither inflated nor parsed, in the listing and in the signature reader alike. The package
// itself stays small on disk (a table of repeated entries, or a sparse file).
TEST_F(XarPackageTextsTest, TheTableLimitHoldsWhateverThePayloadBoundAllows)
{
    using Limit = platform::PackageToolTexts::PayloadLimit;
    const qint64 limit = platform::XarPackageTexts::kMaxTableOfContentsBytes;
    // Sixteen times the table limit leaves the payload bound out of play, so a stop below has to
    // come from the table's own limit.
    const platform::PackageToolTexts::PayloadBounds wide{.maxDecompressedBytes = 16 * limit};
    const platform::XarPackageTexts texts(platform::TrustAnchors::fromDer({root->der()}), wide);
    // About 72 MB of table inflated.
    const QString inflated = write(XarBuilder::xarWithManyFiles(1'000'000), "Inflated.pkg");
    // The file on disk is far below the limit, so its compressed length cannot be what gets it
    // refused; the inflated length must be.
    ASSERT_LT(QFileInfo(inflated).size(), limit / 8);

    // A header claiming a compressed table one byte over the limit, in a sparse file that holds it.
    QByteArray header(28, '\0');
    // The fields follow the xar header layout, big-endian: magic, header size, version, compressed
    // table length, inflated table length. The last four bytes stay zero.
    qToBigEndian<quint32>(0x78617221, header.data());
    qToBigEndian<quint16>(28, header.data() + 4);
    qToBigEndian<quint16>(1, header.data() + 6);
    qToBigEndian<quint64>(quint64(limit) + 1, header.data() + 8);
    // The inflated length is kept small so that this file breaks just the compressed side of the
    // limit.
    qToBigEndian<quint64>(1024, header.data() + 16);
    const QString compressed = write(header, "Compressed.pkg");
    {
        QFile file(compressed);
        // The claimed table ends at 28 + limit + 1, and the file is grown beyond that point, so it
        // cannot be turned away for a table that runs past its end.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.resize(28 + limit + 4096));
    }

    for (const QString& path : {inflated, compressed}) {
        SCOPED_TRACE(path.toStdString());
        const std::uint64_t residentBefore = peakResidentKiB();
        const auto listing = texts.payloadListing(path);
        EXPECT_EQ(listing.text, QString());
        EXPECT_EQ(listing.stoppedAt, Limit::decompressedBytes);
        EXPECT_EQ(texts.signatureText(path), QString());
        // Covers the listing and the signature reading together, and stays well under the 72 MB
        // that inflating the first file's table would take.
        EXPECT_LT(peakResidentKiB() - residentBefore, 32u * 1024u);
    }
}
