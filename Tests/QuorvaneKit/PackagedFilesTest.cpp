// This system's own files as signed: a fixture dpkg database and apt lists, files that match
// and do not match what their packages recorded, a package installed from a local file, the
// merged "/usr", a diversion, and what the deep scan makes of packaged files.

#include "CodeSignValidator.h"
#include "DeepFileSystemScanner.h"
#include "ElfBuilder.h"
#include "FileDigest.h"
#include "FileFixture.h"
#include "SignatureEngine.h"
#include "fake/FakeSigningFactsSource.h"
#include "linux/AptPackageLists.h"
#include "linux/DpkgInstalledFiles.h"
#include "linux/Lz4Frame.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtEndian>

#include <gtest/gtest.h>

#include <elf.h>
#include <unistd.h>

using namespace zelvix;
using test::FileFixture;

namespace {

// Gives the digest as text bytes, ready to stand before the two spaces and the path in an md5sums
// line, or after the path in a Conffiles line.
QByteArray md5Of(const QByteArray& bytes)
{
    return platform::FileDigest::ofBytes(platform::FileDigest::Algorithm::md5, bytes).toLatin1();
}

// Each content constant is used twice, once for the file and once for the digest in the database,
// so a file matches its record as long as both sides use the same constant.
const QByteArray kTool = "#!/bin/sh\necho tool\n";
const QByteArray kLegacy = "#!/bin/sh\necho legacy\n";
const QByteArray kLocal = "local library bytes";
const QByteArray kConf = "setting = 1\n";
const QByteArray kDiverted = "#!/bin/sh\necho packaged original\n";
// Debian's own json/tool.py documents its use as "… | python -m json.tool".
const QByteArray kPythonDoc = "r\"\"\"Usage::\n\n    $ echo '{\"json\":\"obj\"}' | python -m json.tool\n\"\"\"\n";

/// A host with a dpkg database: "tool" 1.0 from a signed source (which now offers 1.1: the
/// installed version is superseded, still the archive's), "localpkg" 2.0 installed
/// from a local file (only an unsigned source offers it), "libpython3.11-stdlib" from the
/// signed source. "/bin" is a link to "usr/bin".
class PackagedFilesTest : public ::testing::Test
{
protected:
    // The members are built before this body runs, so m_packages and m_validator exist while the
    // fixture has no database yet. The tests depend on the database being read when a file is
    // asked about.
    PackagedFilesTest()
    {
        // The folder has to exist before the link to it is made. The link target is relative, so
        // it resolves inside the fixture; an absolute "/usr/bin" would lead to the real host's
        // programs.
        QDir().mkpath(m_files.path("root/usr/bin"));
        ::symlink("usr/bin", QFile::encodeName(m_files.path("root/bin")).constData());
        put("/usr/bin/tool", kTool);
        // Its md5sums line holds the digest of "original", so this content stands for a packaged
        // file edited after installation.
        put("/usr/bin/modified", "#!/bin/sh\necho changed since\n");
        put("/usr/bin/legacy", kLegacy);
        put("/usr/lib/liblocal.so.1", kLocal);
        put("/etc/tool.conf", kConf);
        // The package's copy lies under the name it was moved to, while tool.md5sums keeps listing
        // it as usr/bin/diverted.
        put("/usr/bin/diverted.distrib", kDiverted);
        put("/usr/bin/diverted", "the diverting package's own");
        put("/usr/lib/python3.11/json/tool.py", kPythonDoc);
        ::symlink("tool", QFile::encodeName(m_files.path("root/usr/bin/tool-link")).constData());

        writeStatus(true);
        // The recorded paths have no leading slash. The legacy script is recorded as bin/legacy
        // although the file was written to /usr/bin, which is how a package older than the merged
        // "/usr" lists it.
        put("/var/lib/dpkg/info/tool.md5sums",
            md5Of(kTool) + "  usr/bin/tool\n" + md5Of("original") + "  usr/bin/modified\n" + md5Of(kLegacy) +
                "  bin/legacy\n" + md5Of(kDiverted) + "  usr/bin/diverted\n");
        // The file name carries ":amd64" after the package name, the form dpkg uses for packages
        // that can be installed for several architectures.
        put("/var/lib/dpkg/info/localpkg:amd64.md5sums", md5Of(kLocal) + "  usr/lib/liblocal.so.1\n");
        // The status stanza of this package has no Architecture field, so its list has to be found
        // without one.
        put("/var/lib/dpkg/info/libpython3.11-stdlib:amd64.md5sums",
            md5Of(kPythonDoc) + "  usr/lib/python3.11/json/tool.py\n");
        // A diversion takes three lines: the original path, the path the file was moved to, and
        // the package that asked for it. Here a digest recorded for /usr/bin/diverted applies to
        // /usr/bin/diverted.distrib.
        put("/var/lib/dpkg/diversions", "/usr/bin/diverted\n/usr/bin/diverted.distrib\nother\n");
        // A source and its indexes belong together by the start of their names:
        // "deb.example_debian_dists_stable" links this release file to the Packages list written
        // next.
        put("/var/lib/apt/lists/deb.example_debian_dists_stable_InRelease",
            "-----BEGIN PGP SIGNED MESSAGE-----\nHash: SHA512\n\nOrigin: Example\n");
        put("/var/lib/apt/lists/deb.example_debian_dists_stable_main_binary-amd64_Packages",
            "Package: tool\nVersion: 1.1\nInstalled-Size: 13\n\n"
            "Package: libpython3.11-stdlib\nVersion: 3.11.2-6\nInstalled-Size: 8000\n\n");
        // An unsigned source offering the local package does not make it a system one.
        put("/var/lib/apt/lists/local.example_dists_x_Release", "Origin: Nobody\n");
        // This source has a plain Release with no Release.gpg beside it, so its offer of exactly
        // the installed version 2.0 counts for nothing.
        put("/var/lib/apt/lists/local.example_dists_x_main_binary-amd64_Packages",
            "Package: localpkg\nVersion: 2.0\nInstalled-Size: 4\n\n");
    }

    // Writes a file at a path as the host would name it, under the fixture's root. Calling it
    // again for the same path replaces the content, which is how tests change a file or the
    // database midway.
    void put(const char* logical, const QByteArray& bytes)
    {
        m_files.write(QStringLiteral("root") + QLatin1String(logical), bytes);
    }
    // Rewrites the whole status file. Without the tool its stanza disappears but tool.md5sums
    // stays on disk, so a test can tell whether ownership follows the status or the leftover list.
    void writeStatus(bool withTool)
    {
        QByteArray status;
        // A configuration file has its digest here and not in md5sums. The second entry carries
        // the extra word "obsolete" and names a file that does not exist, so the parser has to
        // cope with a third field.
        if (withTool)
            status += "Package: tool\nStatus: install ok installed\nVersion: 1.0\nInstalled-Size: 12\n"
                      "Conffiles:\n /etc/tool.conf " +
                      md5Of(kConf) + "\n /etc/old.conf 0123456789abcdef0123456789abcdef obsolete\n\n";
        // The last stanza is a package removed with its configuration left behind: it has an entry
        // in the status but is not installed.
        status += "Package: localpkg\nStatus: install ok installed\nArchitecture: amd64\nVersion: 2.0\n"
                  "Installed-Size: 4\n\n"
                  "Package: libpython3.11-stdlib\nStatus: install ok installed\nVersion: 3.11.2-6\n"
                  "Installed-Size: 8000\n\n"
                  "Package: removed\nStatus: deinstall ok config-files\nVersion: 1\n\n";
        put("/var/lib/dpkg/status", status);
    }
    // Takes the path as the host names it; the validator finds the file below the fixture's root
    // through m_hostPaths.
    CodeSigningReport validate(const char* logical) { return m_validator.validate(QUrl::fromLocalFile(logical)); }

    // The order of these members matters, because each is initialised from ones above it: the
    // paths from m_files, the packages from the paths, the validator from all of them. Moving one
    // up would hand over an object not yet built.
    FileFixture m_files;
    platform::HostPaths m_hostPaths{m_files.path("root"), m_files.path("home")};
    platform::DpkgInstalledFiles m_packages{m_hostPaths};
    platform::FakeSigningFactsSource m_facts;
    // No trust anchors are given and m_facts starts empty, so a verdict other than unsigned comes
    // from the package database unless a test sets facts itself.
    CodeSignValidator m_validator{m_facts, platform::TrustAnchors(), m_hostPaths, &m_packages};
};

} // namespace

// Asks about each kind of file the constructor planted, by its own path and through links, and
// compares the verdict, the signer and what follows from them.
TEST_F(PackagedFilesTest, AFileAsItsPackageRecordedItIsSignedByThePackage)
{
    struct Case
    {
        const char* path;
        CodeSignStatus status;
        // Empty when nobody vouches for the file, which is a different answer from a signer with
        // an empty name.
        std::optional<QString> signer;
    };
    // The merged "/usr" is tried both ways: usr/bin/tool is asked for as /bin/tool, and the
    // recorded bin/legacy as /usr/bin/legacy. The local library matches its digest, but no signed
    // source offers its package, so it ends as selfSigned. The file now at /usr/bin/diverted
    // belongs to the diverting package and gets no credit from the record of that name.
    const QList<Case> cases{
        {"/usr/bin/tool", CodeSignStatus::appleSystem, QStringLiteral("tool")},
        {"/usr/bin/modified", CodeSignStatus::unsigned_, std::nullopt},
        {"/usr/bin/legacy", CodeSignStatus::appleSystem, QStringLiteral("tool")},
        {"/bin/legacy", CodeSignStatus::appleSystem, QStringLiteral("tool")},
        {"/bin/tool", CodeSignStatus::appleSystem, QStringLiteral("tool")},
        {"/usr/bin/tool-link", CodeSignStatus::appleSystem, QStringLiteral("tool")},
        {"/usr/lib/liblocal.so.1", CodeSignStatus::selfSigned, QStringLiteral("localpkg")},
        {"/etc/tool.conf", CodeSignStatus::appleSystem, QStringLiteral("tool")},
        {"/usr/bin/diverted.distrib", CodeSignStatus::appleSystem, QStringLiteral("tool")},
        {"/usr/bin/diverted", CodeSignStatus::unsigned_, std::nullopt},
        {"/usr/bin/missing", CodeSignStatus::unsigned_, std::nullopt},
        {"/usr/lib/python3.11/json/tool.py", CodeSignStatus::appleSystem, QStringLiteral("libpython3.11-stdlib")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const CodeSigningReport report = validate(c.path);
        EXPECT_EQ(report.status, c.status);
        EXPECT_EQ(report.signerName, c.signer);
        // Only a package from a signed source counts as notarized; selfSigned and unsigned files
        // do not.
        EXPECT_EQ(report.isNotarized, c.status == CodeSignStatus::appleSystem);
        // A package's record supplies no code directory hash, so the field stays empty even for a
        // file that matches.
        EXPECT_TRUE(report.cdHash == std::nullopt);
    }
}

// Asks about the same paths repeatedly while the file and then the database change under one
// validator, so a verdict kept from an earlier call would show.
TEST_F(PackagedFilesTest, AChangedFileOrAnUpgradeHasTheFileJudgedAgain)
{
    EXPECT_EQ(validate("/usr/bin/tool").status, CodeSignStatus::appleSystem);
    // The file grows from 20 to 31 bytes and no longer has the recorded digest.
    put("/usr/bin/tool", kTool + "# appended\n");
    EXPECT_EQ(validate("/usr/bin/tool").status, CodeSignStatus::unsigned_);
    // With the first content back the verdict has to return too, so a mismatch may not stick to
    // the path.
    put("/usr/bin/tool", kTool);
    EXPECT_EQ(validate("/usr/bin/tool").status, CodeSignStatus::appleSystem);
    EXPECT_EQ(validate("/etc/tool.conf").status, CodeSignStatus::appleSystem);
    // The package removed: its files are nobody's.
    writeStatus(false);
    // The file is unchanged and its digest still stands in tool.md5sums; only the stanza in the
    // status is gone.
    EXPECT_EQ(validate("/usr/bin/tool").status, CodeSignStatus::unsigned_);
    EXPECT_EQ(validate("/etc/tool.conf").status, CodeSignStatus::unsigned_);
}

// The tool still matches its package's digest here, so the result shows which source of a verdict
// comes first.
TEST_F(PackagedFilesTest, AFileWithASignatureOfItsOwnKeepsItsVerdict)
{
    platform::SigningFacts facts;
    // Both flags are set so the facts describe a signature that was found and read; the result on
    // the next line then says it does not hold.
    facts.codeCreated = facts.informationRead = true;
    facts.validityResult = platform::SigningFacts::kSignatureInvalid;
    facts.certificateNames = {QStringLiteral("Someone")};
    // The facts are stored under the mapped path inside the fixture, not under the logical one
    // that validate() takes.
    m_facts.set(m_hostPaths.map(QStringLiteral("/usr/bin/tool")), facts);
    EXPECT_EQ(validate("/usr/bin/tool").status, CodeSignStatus::invalidSignature);
}

TEST_F(PackagedFilesTest, WithoutADatabaseNothingIsPackaged)
{
    // Takes away the dpkg database and the apt lists together and leaves the files under /usr as
    // they were.
    QDir(m_files.path("root/var/lib")).removeRecursively();
    EXPECT_EQ(validate("/usr/bin/tool").status, CodeSignStatus::unsigned_);
    // The package source is an optional argument; a validator built without it has no records to
    // consult.
    CodeSignValidator withoutPackages(m_facts, platform::TrustAnchors(), m_hostPaths);
    put("/var/lib/dpkg/status", "");
    EXPECT_EQ(withoutPackages.validate(QUrl::fromLocalFile("/usr/bin/tool")).status, CodeSignStatus::unsigned_);
}

TEST_F(PackagedFilesTest, TheDeepScanFindsNothingInTheSystemsOwnFilesAndAChangedOneAgain)
{
    // An ELF file whose one segment is readable, writable and executable at once, planted as a
    // second packaged file.
    put("/usr/lib/zelvix/wx", test::ElfBuilder().load(PF_R | PF_W | PF_X).build());
    // Replaces the list from the constructor, so the line for tool.py has to be repeated or that
    // file would lose its record. The ELF file is built a second time for its digest, which relies
    // on equal calls giving equal bytes.
    put("/var/lib/dpkg/info/libpython3.11-stdlib:amd64.md5sums",
        md5Of(kPythonDoc) + "  usr/lib/python3.11/json/tool.py\n" +
            md5Of(test::ElfBuilder().load(PF_R | PF_W | PF_X).build()) + "  usr/lib/zelvix/wx\n");
    const SignatureEngine engine(m_hostPaths);
    const DeepFileSystemScanner scanner(m_hostPaths);
    // Passes the fixture's validator along, so the scan sees the same package verdicts as the
    // other tests.
    const auto evaluate = [&](const char* logical) {
        return scanner.evaluateSingleFile(QUrl::fromLocalFile(logical), engine, m_validator);
    };
    EXPECT_FALSE(evaluate("/usr/lib/python3.11/json/tool.py"));
    EXPECT_FALSE(evaluate("/usr/lib/zelvix/wx"));
    // The same text changed since installation is judged by the rules again.
    put("/usr/lib/python3.11/json/tool.py", kPythonDoc + "\n");
    // One added newline changes the digest but not the text the rule matches, so the finding was
    // held back before by the package's record alone.
    const std::optional<GuardFinding> changed = evaluate("/usr/lib/python3.11/json/tool.py");
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->title.polish(), QStringLiteral("OSX.Heuristic.RemoteScriptExecution w tool.py"));
    EXPECT_EQ(changed->evidence.codeSigning.status, CodeSignStatus::unsigned_);
}

// Builds sources that are signed in different ways or not at all, and checks which package names
// survive. The second half needs the lz4 tool and is skipped without it, after the first has been
// checked.
TEST(AptPackageListsTest, OnlySignedSourcesOfferAndCompressedListsAreRead)
{
    FileFixture lists;
    // The first stanza has a description that continues on an indented line, the second lacks
    // Installed-Size and has an epoch in its version. Both packages must be offered.
    const QByteArray index = "Package: a\nVersion: 1\nInstalled-Size: 3\nDescription: x\n more\n\n"
                             "Package: b\nVersion: 2:1.0-1\n\n";
    lists.write(QStringLiteral("s_dists_x_InRelease"), "-----BEGIN PGP SIGNED MESSAGE-----\n");
    lists.write(QStringLiteral("s_dists_x_main_binary-amd64_Packages"), index);
    // The other way to sign a source: a plain Release with its signature in a separate
    // Release.gpg.
    lists.write(QStringLiteral("g_dists_y_Release"), "Origin: G\n");
    lists.write(QStringLiteral("g_dists_y_Release.gpg"), "signature");
    // The text ends without a blank line, so the last stanza must also be closed by the end of the
    // file.
    lists.write(QStringLiteral("g_dists_y_main_binary-amd64_Packages"), "Package: c\nVersion: 3\n");
    // The name alone does not make a source signed; this InRelease lacks the PGP header.
    lists.write(QStringLiteral("u_dists_z_InRelease"), "Origin: unsigned\n");
    lists.write(QStringLiteral("u_dists_z_main_binary-amd64_Packages"), "Package: d\nVersion: 4\n");
    // A list with no release file beside it offers nothing.
    lists.write(QStringLiteral("orphan_main_binary-amd64_Packages"), "Package: e\nVersion: 5\n");
    EXPECT_EQ(platform::AptPackageLists::signedOfferings(lists.root()), (QSet<QByteArray>{"a", "b", "c"}));

    const QString lz4 = QStringLiteral("/usr/bin/lz4");
    if (!QFileInfo(lz4).isExecutable())
        GTEST_SKIP() << "no lz4 tool to compress a list";
    QByteArray big;
    // The stanzas come to 948,890 bytes: 43 fixed bytes for each of the 20,000, and 88,890 digits.
    for (int i = 0; i < 20000; ++i)
        big += "Package: p" + QByteArray::number(i) + "\nVersion: 1.0\nInstalled-Size: 7\n\n";
    // The plain copy lies among the lists, but its name is not that of a Packages list, so its
    // packages are not counted from it.
    const QString plain = lists.write(QStringLiteral("big"), big);
    QProcess process;
    // The output takes the prefix of the signed source "s", so the packages in it are offered as
    // that source's.
    process.start(lz4, {QStringLiteral("-q"), QStringLiteral("-f"), plain,
                        lists.path(QStringLiteral("s_dists_x_contrib_binary-amd64_Packages.lz4"))});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0);
    const QByteArray compressed = FileFixture::read(lists.path(QStringLiteral("s_dists_x_contrib_binary-amd64_Packages.lz4")));
    // The second argument is the largest output allowed. A limit equal to the real size still
    // passes, while one byte less refuses the whole frame.
    EXPECT_EQ(platform::Lz4Frame::decode(compressed, big.size()), big);
    EXPECT_FALSE(platform::Lz4Frame::decode(compressed, big.size() - 1)) << "past the limit";
    EXPECT_FALSE(platform::Lz4Frame::decode(compressed.first(compressed.size() / 2), big.size()));
    // The three names from the plain lists plus p0 to p19999, all distinct.
    EXPECT_EQ(platform::AptPackageLists::signedOfferings(lists.root()).size(), 3 + 20000);
}

// Feeds the decoder small hand-made blocks, first a valid one and then ones that break a single
// rule. In the valid block the token 0x32 means 3 literals and a match of 2 plus the minimum of 4,
// which makes 6 bytes copied from 3 back.
TEST(Lz4FrameTest, DamagedBlocksAreRefused)
{
    // Frame header (version 1, independent blocks), then one block.
    const QByteArray header("\x04\x22\x4d\x18\x60\x40\x82", 7);
    // A block size of zero marks the end of the frame.
    const QByteArray end("\0\0\0\0", 4);
    // Puts the block's length before it as four little-endian bytes, so a block of 6 bytes is
    // preceded by 06 00 00 00.
    const auto frame = [&](const QByteArray& block) {
        QByteArray size(4, '\0');
        qToLittleEndian<std::uint32_t>(std::uint32_t(block.size()), size.data());
        return header + size + block + end;
    };
    // "abc" as literals, then a match of 6 at offset 3: "abcabcabc".
    EXPECT_EQ(platform::Lz4Frame::decode(frame(QByteArray("\x32" "abc\x03\x00", 6)), 100), QByteArray("abcabcabc"));
    // Only three bytes have been written when the match asks for nine back. The literal is split
    // after \x32 because the letters a, b and c would otherwise be read as more hex digits, and
    // the length is given because the data holds a zero byte.
    EXPECT_FALSE(platform::Lz4Frame::decode(frame(QByteArray("\x32" "abc\x09\x00", 6)), 100)) << "before the start";
    EXPECT_FALSE(platform::Lz4Frame::decode(frame(QByteArray("\x32" "abc\x00\x00", 6)), 100)) << "offset zero";
    // The token asks for 15 literals and each 0xff adds 255, so at least 525 are announced with no
    // byte left in the block.
    EXPECT_FALSE(platform::Lz4Frame::decode(frame(QByteArray("\xf0\xff\xff", 3)), 100)) << "literals past the block";
    EXPECT_FALSE(platform::Lz4Frame::decode(QByteArray("\x04\x22\x4d\x18", 4), 100));
    EXPECT_FALSE(platform::Lz4Frame::decode("not lz4 at all", 100));
}
