// MachOBuilder checked once against the LLVM tools' own reading of its output, so the
// inspector's tests stand on images laid out as real ones are. Skipped without llvm-14.

#include "FileFixture.h"
#include "MachOBuilder.h"
#include "MachOInspector.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

using namespace zelvix;
using test::FileFixture;
using test::MachOBuilder;

namespace {

// Fixed paths with the major version in the name. Where the program is not executable the test
// using it is skipped, not failed.
const QString kOtool = QStringLiteral("/usr/bin/llvm-otool-14");
const QString kLipo = QStringLiteral("/usr/bin/llvm-lipo-14");

// Runs one tool and returns its output with runs of white space, line breaks included, reduced to
// single spaces. An expected text can therefore span several lines of the tool's listing. A
// non-zero exit code fails the test but the output is still returned.
QString tool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // Error output joins the normal output, so the failure message below includes what the tool
    // complained about.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(60000);
    // Collapse the tools' column padding so lines compare as "key value".
    const QString output = QString::fromUtf8(process.readAll()).simplified();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << output.toStdString();
    return output;
}

QString write(const FileFixture& dir, const QString& name, const QByteArray& bytes)
{
    return dir.write(name, bytes);
}

} // namespace

// Builds the same commands at both widths and looks for them in the otool listing.
TEST(MachOBuilderToolsTest, OtoolReadsTheLoadCommandsAsBuilt)
{
    if (!QFileInfo(kOtool).isExecutable())
        GTEST_SKIP() << "llvm-otool-14 is needed";
    FileFixture dir;
    for (auto width : {MachOBuilder::Width::bits64, MachOBuilder::Width::bits32}) {
        MachOBuilder builder(width);
        if (width == MachOBuilder::Width::bits32)
            builder.cpu(MachOBuilder::kCpuX86, 3);
        // The payload is 20480 bytes long, which is 16384 + 4096, so the encrypted range declared
        // just above ends inside the file.
        builder.segment("__DATA", 7, 3)
            .loadDylib("/usr/lib/libSystem.B.dylib")
            .loadDylib("/usr/lib/libweak.dylib", true)
            .rpath("@loader_path/../Frameworks")
            .encryptionInfo(16384, 4096, 1)
            .payload(QByteArray(20480, '\0'));
        const QString listing =
            tool(kOtool, {QStringLiteral("-l"), write(dir, QStringLiteral("image"), builder.build())});
        const bool is64 = width == MachOBuilder::Width::bits64;
        // The sizes show the padding. The libSystem name has 26 characters, so 24 + 26 + 1 for the
        // terminator is 51, padded to 56; the run path gives 12 + 26 + 1 = 39, padded to 40. The
        // value 56 is expected at both widths, so the 32-bit image is padded to eight bytes as
        // well.
        for (const QString& expected :
             {QStringLiteral("cmd %1").arg(is64 ? "LC_SEGMENT_64" : "LC_SEGMENT"),
              QStringLiteral("segname __DATA"), QStringLiteral("maxprot 0x00000007 initprot 0x00000003"),
              QStringLiteral("cmd LC_LOAD_DYLIB cmdsize 56 name /usr/lib/libSystem.B.dylib (offset 24)"),
              QStringLiteral("cmd LC_LOAD_WEAK_DYLIB"),
              QStringLiteral("name /usr/lib/libweak.dylib (offset 24)"),
              QStringLiteral("cmd LC_RPATH cmdsize 40 path @loader_path/../Frameworks (offset 12)"),
              QStringLiteral("cmd %1").arg(is64 ? "LC_ENCRYPTION_INFO_64" : "LC_ENCRYPTION_INFO"),
              QStringLiteral("cryptoff 16384 cryptsize 4096 cryptid 1")})
            EXPECT_TRUE(listing.contains(expected)) << expected.toStdString() << "\n"
                                                    << listing.toStdString();
    }
}

TEST(MachOBuilderToolsTest, LipoReadsAndMakesTheSameFatFiles)
{
    if (!QFileInfo(kLipo).isExecutable())
        GTEST_SKIP() << "llvm-lipo-14 is needed";
    FileFixture dir;
    // A different run path in each image shows later that the commands of both slices were read,
    // not just their names.
    const QByteArray arm = MachOBuilder().cpu(MachOBuilder::kCpuArm64, 0).rpath("/arm").build();
    const QByteArray intel = MachOBuilder().cpu(MachOBuilder::kCpuX86_64, 3).rpath("/intel").build();

    const QString built =
        write(dir, QStringLiteral("built"),
              MachOBuilder::fat({{MachOBuilder::kCpuArm64, 0, arm}, {MachOBuilder::kCpuX86_64, 3, intel}}));
    // Exact equality, so lipo has to see both slices in the order they were given to fat().
    EXPECT_EQ(tool(kLipo, {QStringLiteral("-archs"), built}), QStringLiteral("arm64 x86_64"));

    const QString made = dir.path(QStringLiteral("made"));
    // Run for the file it makes; its exit code is checked inside tool().
    tool(kLipo, {QStringLiteral("-create"), write(dir, QStringLiteral("arm"), arm),
                 write(dir, QStringLiteral("intel"), intel), QStringLiteral("-output"), made});
    // The reverse direction: here the fat file comes from lipo, so the inspector is checked
    // against a layout the builder did not produce.
    const MachOInspectionReport report = MachOInspector::shared().inspect(QUrl::fromLocalFile(made));
    EXPECT_TRUE(report.isMachO);
    // Compared as sets because lipo chooses the slice order of the file it writes.
    EXPECT_EQ(QSet<QString>(report.architectures.begin(), report.architectures.end()),
              (QSet<QString>{QStringLiteral("arm64"), QStringLiteral("x86_64")}));
    EXPECT_EQ(QSet<QString>(report.rpaths.begin(), report.rpaths.end()),
              (QSet<QString>{QStringLiteral("/arm"), QStringLiteral("/intel")}));
}
