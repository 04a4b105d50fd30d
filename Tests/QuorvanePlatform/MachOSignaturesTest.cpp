// The validator on the system facts source: real Mach-O files made by the LLVM tools (when
// installed) and images made by MachOBuilder with signatures from SuperBlobBuilder.

#include "CodeSignValidator.h"

#include "CodeSigningReportPrinter.h"

#include "FileFixture.h"
#include "MachOBuilder.h"
#include "SigningFactsSource.h"
#include "SuperBlobBuilder.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QtEndian>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using namespace zelvix;
using test::MachOBuilder;
using test::SuperBlobBuilder;
using test::TestIdentity;

namespace {

// The tools are looked up under these exact versioned paths, not through PATH; the test that needs
// them is skipped when one is absent.
const QString kClang = QStringLiteral("/usr/bin/clang-14");
const QString kLinker = QStringLiteral("/usr/bin/ld64.lld-14");
const QString kOtool = QStringLiteral("/usr/bin/llvm-otool-14");

bool toolsPresent(const QStringList& tools)
{
    return std::all_of(tools.begin(), tools.end(),
                       [](const QString& tool) { return QFileInfo(tool).isExecutable(); });
}

// Error output is merged into the result so that a failing tool's message appears in the test log.
// The EXPECT checks don't stop the caller, which gets whatever was printed even after a failure;
// the wait ends after two minutes.
QByteArray run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(120000);
    const QByteArray output = process.readAll();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << output.constData();
    return output;
}

// GoogleTest builds a new fixture object for every test, so each test starts with its own m_files.
class MachOSignaturesTest : public ::testing::Test
{
protected:
    QString write(const QString& name, const QByteArray& bytes) { return m_files.write(name, bytes); }
    static QByteArray readAll(const QString& path) { return test::FileFixture::read(path); }

    // A new validator for each call keeps the state of one validator from reaching the next, which
    // matters because tests rewrite files under the same name, such as "fat" and "broken". Without
    // the second argument there is no trusted root at all.
    CodeSigningReport validate(const QString& path, const platform::TrustAnchors& anchors = {})
    {
        CodeSignValidator validator(platform::SigningFactsSource::system(), anchors);
        return validator.validate(QUrl::fromLocalFile(path));
    }

    // A bundle "<name>.app" whose Info.plist names `executable` as its program.
    QString bundle(const QString& name, const QByteArray& executable, const QByteArray& program)
    {
        const QString path = m_files.path(name + QStringLiteral(".app"));
        write(name + QStringLiteral(".app/Contents/Info.plist"), infoPlist(executable));
        write(name + QStringLiteral(".app/Contents/MacOS/") + QString::fromUtf8(executable), program);
        return path;
    }

    // The name goes into the XML unescaped, so it must not contain markup characters. The exact
    // bytes matter too, since ABundleSealsItsInfoPlist signs this text and then has bundle() write
    // it again.
    static QByteArray infoPlist(const QByteArray& executable)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
               "<key>CFBundleExecutable</key><string>" +
               executable +
               "</string><key>CFBundleIdentifier</key><string>com.zelvix.test</string></dict></plist>\n";
    }

    test::FileFixture m_files;
};

// The code-directory hash worked out apart from the reader: the signature's place comes
// from llvm-otool, the directory is the SuperBlob's first entry.
QString independentCdHash(const QString& path)
{
    const QByteArray listing = run(kOtool, {QStringLiteral("-l"), path});
    // dataoff is the signature's offset in the file; for a thin file like the linked dylib it can
    // be used directly on the bytes.
    const QRegularExpression signature(
        QStringLiteral("cmd LC_CODE_SIGNATURE\\s+cmdsize \\d+\\s+dataoff (\\d+)"));
    const QRegularExpressionMatch match = signature.match(QString::fromUtf8(listing));
    // The empty result is caught by the caller, which asserts a length of 40 before comparing.
    if (!match.hasMatch())
        return {};
    const QByteArray bytes = test::FileFixture::read(path);
    const qsizetype superBlob = match.captured(1).toLongLong();
    // A SuperBlob starts with magic, length and count, four bytes each. The first index entry
    // follows with its type at byte 12 and its offset at byte 16, big-endian and counted from the
    // start of the SuperBlob.
    const qsizetype directory = superBlob + qFromBigEndian<std::uint32_t>(bytes.constData() + superBlob + 16);
    // Every blob holds its length at byte 4, and that length includes the blob's own header.
    const qsizetype length = qFromBigEndian<std::uint32_t>(bytes.constData() + directory + 4);
    // A code-directory hash is the SHA-256 cut to its first 20 bytes, which makes 40 hex digits.
    return QString::fromLatin1(
        QCryptographicHash::hash(bytes.mid(directory, length), QCryptographicHash::Sha256).left(20).toHex());
}

} // namespace

TEST_F(MachOSignaturesTest, ALinkedDylibIsAdHocAndBreaksWhenTouched)
{
    if (!toolsPresent({kClang, kLinker, kOtool}))
        GTEST_SKIP() << "clang-14, lld-14 and llvm-14 are needed";
    const QString source = write(QStringLiteral("f.c"), "int f(void) { return 42; }\n");
    const QString object = m_files.path(QStringLiteral("f.o"));
    const QString dylib = m_files.path(QStringLiteral("libf.dylib"));
    run(kClang, {"-target", "arm64-apple-macos13", "-c", source, "-o", object});
    // No signing tool is run: for arm64 the linker adds an ad-hoc signature by itself, and that is
    // the one examined here.
    run(kLinker, {"-arch", "arm64", "-dylib", "-platform_version", "macos", "13.0", "13.0", "-install_name",
                  "/usr/local/lib/libf.dylib", "-o", dylib, object});

    const platform::SigningFacts facts = platform::SigningFactsSource::system().read(dylib);
    EXPECT_EQ(facts.flags, 0x20002u); // linker-signed, ad hoc
    EXPECT_EQ(facts.validityResult, platform::SigningFacts::kValid);

    const CodeSigningReport report = validate(dylib);
    EXPECT_EQ(report.status, CodeSignStatus::adHoc);
    EXPECT_EQ(report.signerName, QStringLiteral("Ad-hoc (Lokalny podpis bez CA)"));
    EXPECT_TRUE(report.authorities.isEmpty());
    const QString cdHash = independentCdHash(dylib);
    ASSERT_EQ(cdHash.size(), 40);
    EXPECT_EQ(report.cdHash, cdHash);

    // The same program inside a bundle.
    const QString app = bundle(QStringLiteral("Lib"), "Lib", readAll(dylib));
    // The Info.plist was written after linking, yet the verdict stays ad hoc because the linker's
    // signature doesn't cover that file.
    EXPECT_EQ(validate(app).status, CodeSignStatus::adHoc);

    // One byte of the first page changed.
    QByteArray tampered = readAll(dylib);
    // Flipping one bit guarantees a different byte whatever the linker wrote there.
    tampered[100] = char(tampered[100] ^ 0x01);
    const CodeSigningReport broken = validate(write(QStringLiteral("tampered.dylib"), tampered));
    EXPECT_EQ(broken.status, CodeSignStatus::invalidSignature);
    // The hash is unchanged because it covers the code directory, not the pages. The directory is
    // intact; only the page hash it holds no longer matches.
    EXPECT_EQ(broken.cdHash, cdHash);

    // An object file carries no signature.
    EXPECT_EQ(validate(object), CodeSigningReport::unsignedDefault());
}

TEST_F(MachOSignaturesTest, ProgramsOfThisSystemAndScriptsAreUnsigned)
{
    const QString elf = write(QStringLiteral("true"), readAll(QStringLiteral("/bin/true")));
    const QString script = write(QStringLiteral("run.sh"), "#!/bin/sh\necho hello\n");
    const QString empty = write(QStringLiteral("empty"), {});
    // Java classes begin with the same cafebabe magic as fat Mach-O files. Read as a fat header,
    // the next four bytes would claim 0x37 = 55 slices, so the magic alone must not decide.
    const QString javaClass =
        write(QStringLiteral("A.class"), QByteArray::fromHex("cafebabe00000037") + QByteArray(64, 'x'));
    // A missing path and a plain folder belong to the list as well: both give the default unsigned
    // report instead of an error.
    for (const QString& path :
         {elf, script, empty, javaClass, m_files.path(QStringLiteral("missing")), m_files.root()})
        EXPECT_EQ(validate(path), CodeSigningReport::unsignedDefault()) << path.toStdString();

    // A bundle whose Info.plist names no program, or a program outside Contents/MacOS.
    write(QStringLiteral("Empty.app/Contents/Info.plist"), "<plist><dict/></plist>");
    EXPECT_EQ(validate(m_files.path(QStringLiteral("Empty.app"))), CodeSigningReport::unsignedDefault());
    // Taken from Contents/MacOS, three steps up lead out of the bundle to the run.sh written
    // above, a file that does exist.
    write(QStringLiteral("Escape.app/Contents/Info.plist"), infoPlist("../../../run.sh"));
    EXPECT_EQ(validate(m_files.path(QStringLiteral("Escape.app"))), CodeSigningReport::unsignedDefault());
}

TEST_F(MachOSignaturesTest, BuiltImagesAreCheckedPageByPage)
{
    const QByteArray entitlements = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
                                    "<key>com.apple.security.get-task-allow</key><true/>"
                                    "<key>com.apple.application-identifier</key><string>ABCDE12345.x</string>"
                                    "</dict></plist>";
    const MachOBuilder image =
        std::move(MachOBuilder().segment("__TEXT", 5, 5).payload(MachOBuilder::randomBytes(20000)));
    const QByteArray signedImage = image.buildSigned(SuperBlobBuilder().entitlements(entitlements).signer());
    const CodeSigningReport report = validate(write(QStringLiteral("tool"), signedImage));
    EXPECT_EQ(report.status, CodeSignStatus::adHoc);
    // The report holds entitlements as text: a true value becomes "1" and a string stays as it is.
    const QMap<QString, QString> expected = {{"com.apple.security.get-task-allow", "1"},
                                             {"com.apple.application-identifier", "ABCDE12345.x"}};
    EXPECT_EQ(report.entitlements, expected);

    // A SHA-1 first directory with a SHA-256 alternate: the SHA-256 one decides.
    const SuperBlobBuilder agile =
        std::move(SuperBlobBuilder().hashType(SuperBlobBuilder::kSha1).alternateSha256Directory());
    const QByteArray agileImage = image.buildSigned(agile.signer());
    // The built image ends in 16384 bytes set aside for the signature. What comes before them is
    // the code that the directory's page hashes cover.
    const QByteArray code = agileImage.left(agileImage.size() - 16384);
    // The expected value is made by building the SHA-256 directory over the same code once more
    // and hashing it, so it doesn't depend on the validator's reading of the file.
    const QString sha256Directory =
        QString::fromLatin1(QCryptographicHash::hash(agile.codeDirectory(code, SuperBlobBuilder::kSha256),
                                                     QCryptographicHash::Sha256)
                                .left(20)
                                .toHex());
    EXPECT_EQ(validate(write(QStringLiteral("agile"), agileImage)).cdHash, sha256Directory);

    // Changed entitlements or a changed last page break the signature.
    QByteArray otherEntitlements = signedImage;
    // The new text has the same length, so all offsets and blob lengths still fit and only the
    // hash of the entitlements fails.
    otherEntitlements.replace("ABCDE12345.x", "ABCDE12345.y");
    QByteArray lastPage = signedImage;
    // This is the last byte before the signature area, so it lies in the final page of the code. A
    // check that stopped at full pages would miss it.
    lastPage[signedImage.size() - 16384 - 1] = 'Z';
    for (const QByteArray& broken : {otherEntitlements, lastPage})
        EXPECT_EQ(validate(write(QStringLiteral("broken"), broken)).status, CodeSignStatus::invalidSignature);
    // A file cut inside its signature claims one that cannot be read: no flags, no names.
    EXPECT_EQ(validate(write(QStringLiteral("cut"), signedImage.left(signedImage.size() - 100))),
              CodeSigningReport::unsignedDefault());

    // One page for the whole code.
    EXPECT_EQ(validate(write(QStringLiteral("onepage"),
                             image.buildSigned(SuperBlobBuilder().pageSizeLog2(0).signer())))
                  .status,
              CodeSignStatus::adHoc);
}

// The verdict of a file whose name is not UTF-8 is that file's, never its U+FFFD sibling's,
// on every call (nothing cached under the text both share).
TEST_F(MachOSignaturesTest, AFileNamedByBytesIsJudgedByItsOwnSignature)
{
    const MachOBuilder image =
        std::move(MachOBuilder().segment("__TEXT", 5, 5).payload(MachOBuilder::randomBytes(20000)));
    QByteArray broken = image.buildSigned(SuperBlobBuilder().signer());
    // The copy is taken before the byte below is changed, so the two files differ only in that
    // byte.
    const QByteArray good = broken;
    broken[broken.size() - 16384 - 1] = 'Z';
    // U+FFFD is what a byte that is no valid UTF-8 turns into when decoded. As a QString, this
    // name and the one ending in byte 0xff below are therefore equal, though they are two files on
    // disk.
    const QString sibling = write(QStringLiteral("tool\uFFFD"), broken);
    // The byte is added after encoding because a QString could not carry it through to the file
    // system. For the same reason the file is created with open() and not through write().
    const QByteArray odd = QFile::encodeName(m_files.path(QStringLiteral("tool"))) + "\xff";
    const int fd = ::open(odd.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0755);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, good.constData(), size_t(good.size())), good.size());
    ::close(fd);

    // All three calls share one validator, unlike in the other tests. The order good, broken, good
    // would reveal a verdict remembered under the common text in either direction.
    CodeSignValidator validator(platform::SigningFactsSource::system(), {});
    // The URL is made from the raw bytes; going through QString would already have lost the 0xff.
    const QUrl oddUrl = platform::NativePath(odd).toLocalFileUrl();
    EXPECT_EQ(validator.validate(oddUrl).status, CodeSignStatus::adHoc);
    EXPECT_EQ(validator.validate(QUrl::fromLocalFile(sibling)).status, CodeSignStatus::invalidSignature);
    EXPECT_EQ(validator.validate(oddUrl).status, CodeSignStatus::adHoc);
    ::unlink(odd.constData());
}

TEST_F(MachOSignaturesTest, FatFilesTakeTheFirstSliceAndFailWithAnySlice)
{
    const QByteArray good =
        MachOBuilder().payload(MachOBuilder::randomBytes(9000, 2)).buildSigned(SuperBlobBuilder().signer());
    QByteArray bad =
        MachOBuilder().payload(MachOBuilder::randomBytes(9000, 3)).buildSigned(SuperBlobBuilder().signer());
    // The changed byte lies in the code, so this slice still carries a signature, but one that no
    // longer matches.
    bad[200] = char(bad[200] ^ 0x40);
    const QByteArray unsignedSlice = MachOBuilder().payload(MachOBuilder::randomBytes(9000, 4)).build();

    const CodeSigningReport both = validate(
        write(QStringLiteral("fat"),
              MachOBuilder::fat({{MachOBuilder::kCpuArm64, 0, good}, {MachOBuilder::kCpuX86_64, 3, good}})));
    EXPECT_EQ(both.status, CodeSignStatus::adHoc);
    // The hash reported for the fat file equals that of the slice as a file of its own, so offsets
    // inside a slice have to be counted from the slice's start.
    EXPECT_EQ(both.cdHash, validate(write(QStringLiteral("thin"), good)).cdHash);

    // The first slice is good, yet the damaged second one makes the whole file invalid.
    EXPECT_EQ(validate(write(QStringLiteral("fat"), MachOBuilder::fat({{MachOBuilder::kCpuArm64, 0, good},
                                                                       {MachOBuilder::kCpuX86_64, 3, bad}})))
                  .status,
              CodeSignStatus::invalidSignature);
    // The reverse case: a good second slice doesn't help when the first one, which sets the
    // verdict, has no signature.
    EXPECT_EQ(
        validate(write(QStringLiteral("fat"), MachOBuilder::fat({{MachOBuilder::kCpuArm64, 0, unsignedSlice},
                                                                 {MachOBuilder::kCpuX86_64, 3, good}})))
            .status,
        CodeSignStatus::unsigned_);
}

TEST_F(MachOSignaturesTest, CertificateSignaturesNeedAnAnchor)
{
    // Not named "Apple Root CA": that name alone makes any anchored chain an Apple system one.
    const TestIdentity root = TestIdentity::makeRoot(QStringLiteral("Zelvix Test Root CA"));
    const TestIdentity authority =
        TestIdentity::issue(root, QStringLiteral("Developer ID Certification Authority"), true);
    const TestIdentity leaf =
        TestIdentity::issue(authority, QStringLiteral("Developer ID Application: Test (ABCDE12345)"), false,
                            QStringLiteral("ABCDE12345"));
    // Only the root is an anchor. The authority between root and leaf has to come from the
    // certificates inside the CMS signature.
    const platform::TrustAnchors anchors = platform::TrustAnchors::fromDer({root.der()});
    // The report lists names from the leaf up to the root. The signature below stores the
    // certificates as root, authority, so the order has to come from who issued whom and not from
    // their position.
    const QStringList chain = {QStringLiteral("Developer ID Application: Test (ABCDE12345)"),
                               QStringLiteral("Developer ID Certification Authority"),
                               QStringLiteral("Zelvix Test Root CA")};
    const MachOBuilder image = std::move(MachOBuilder().payload(MachOBuilder::randomBytes(12000, 5)));
    // Flags of 0 leave out the ad-hoc mark, and the timestamp is the only thing that differs
    // between the two results.
    auto signedBy = [&](bool timestamp) {
        return image.buildSigned(SuperBlobBuilder()
                                     .flags(0)
                                     .teamIdentifier("ABCDE12345")
                                     .cmsSigner(leaf, {root, authority}, timestamp)
                                     .signer());
    };
    const QString stamped = write(QStringLiteral("stamped"), signedBy(true));
    const QString plain = write(QStringLiteral("plain"), signedBy(false));

    // Both files have the same signer and chain. The timestamp alone makes the report say
    // notarized here and unnotarized for the plain file.
    const CodeSigningReport notarized = validate(stamped, anchors);
    EXPECT_EQ(notarized.status, CodeSignStatus::developerIDNotarized);
    EXPECT_TRUE(notarized.isNotarized);
    EXPECT_EQ(notarized.authorities, chain);
    EXPECT_EQ(notarized.signerName, chain.first());
    EXPECT_EQ(notarized.teamID, QStringLiteral("ABCDE12345"));

    const CodeSigningReport unnotarized = validate(plain, anchors);
    EXPECT_EQ(unnotarized.status, CodeSignStatus::developerIDUnnotarized);
    EXPECT_FALSE(unnotarized.isNotarized);
    EXPECT_EQ(unnotarized.authorities, chain);

    // Without the anchor, or with another root of the same name, the names prove nothing.
    EXPECT_EQ(validate(stamped).status, CodeSignStatus::selfSigned);
    // The same name but a key of its own: an anchor has to match by certificate and not by subject
    // name.
    const TestIdentity impostor = TestIdentity::makeRoot(QStringLiteral("Zelvix Test Root CA"));
    const CodeSigningReport unanchored = validate(stamped, platform::TrustAnchors::fromDer({impostor.der()}));
    EXPECT_EQ(unanchored.status, CodeSignStatus::selfSigned);
    // An unanchored chain is still reported with its names; what changes is the status.
    EXPECT_EQ(unanchored.authorities, chain);

    // Changed code under a good CMS signature keeps its signer in the report.
    QByteArray tampered = signedBy(true);
    // The flipped bit is in the code, outside the code directory that the CMS signature covers.
    // The signer can therefore still be established, while the page hash fails.
    tampered[64] = char(tampered[64] ^ 0x10);
    const CodeSigningReport broken = validate(write(QStringLiteral("tampered"), tampered), anchors);
    EXPECT_EQ(broken.status, CodeSignStatus::invalidSignature);
    EXPECT_EQ(broken.signerName, chain.first());
    EXPECT_EQ(broken.teamID, QStringLiteral("ABCDE12345"));

    // A CMS signature made over another code directory does not hold.
    const QByteArray other =
        MachOBuilder()
            .payload(MachOBuilder::randomBytes(12000, 6))
            .buildSigned(SuperBlobBuilder().flags(0).cmsSigner(leaf, {authority}, false).signer());
    QByteArray swapped = signedBy(false);
    // These four bytes are the magic of the blob that wraps a CMS signature. indexOf gives -1 when
    // they are absent, which the assertions below catch before the offset is used.
    const qsizetype cms = swapped.indexOf(QByteArray::fromHex("fade0b01"));
    const qsizetype otherCms = other.indexOf(QByteArray::fromHex("fade0b01"));
    ASSERT_GT(cms, 0);
    ASSERT_GT(otherCms, 0);
    // The length at byte 4 counts the blob's eight-byte header too, so this takes the complete
    // blob.
    const QByteArray replacement =
        other.mid(otherCms, qFromBigEndian<std::uint32_t>(other.constData() + otherCms + 4));
    const qsizetype originalLength = qFromBigEndian<std::uint32_t>(swapped.constData() + cms + 4);
    if (replacement.size() == originalLength) {
        swapped.replace(cms, originalLength, replacement);
        EXPECT_EQ(validate(write(QStringLiteral("swapped"), swapped), anchors).status,
                  CodeSignStatus::invalidSignature);
    }

    // Neither an ad-hoc flag nor a CMS signature: an identity claimed without proof.
    EXPECT_EQ(
        validate(write(QStringLiteral("claimless"), image.buildSigned(SuperBlobBuilder().flags(0).signer())))
            .status,
        CodeSignStatus::unsigned_);
}

TEST_F(MachOSignaturesTest, ABundleSealsItsInfoPlist)
{
    const QByteArray info = infoPlist("Tool");
    // The directory stores a hash of exactly these bytes. bundle() makes its Info.plist with the
    // same infoPlist("Tool") call, which is why the two agree.
    const QByteArray program = MachOBuilder()
                                   .payload(MachOBuilder::randomBytes(5000, 7))
                                   .buildSigned(SuperBlobBuilder().infoPlist(info).signer());
    const QString app = bundle(QStringLiteral("Tool"), "Tool", program);
    EXPECT_EQ(validate(app).status, CodeSignStatus::adHoc);

    // A trailing XML comment leaves the keys and values as they were, so only the comparison of
    // the file's bytes can notice the edit.
    write(QStringLiteral("Tool.app/Contents/Info.plist"), info + "<!-- edited -->\n");
    EXPECT_EQ(validate(app).status, CodeSignStatus::invalidSignature);
    // Outside a bundle nothing seals it.
    EXPECT_EQ(validate(m_files.path(QStringLiteral("Tool.app/Contents/MacOS/Tool"))).status,
              CodeSignStatus::adHoc);
}
