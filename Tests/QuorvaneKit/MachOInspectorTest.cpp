/*
 * Checks how the inspector turns Mach-O bytes into a report, using images that MachOBuilder
 * assembles in memory. Most tests chain builder calls, pass the bytes to the shared inspector
 * through the inspect helper and compare report fields or the Polish reason texts. The rules for
 * packer names, entropy and run paths are also called directly, so that their limits can be tested
 * without building an image. The last two tests write real files instead, because path mapping,
 * file types and distant offsets matter only when the inspector reads from disk. The tests share
 * no fixture and can run in any order.
 */
#include "MachOInspector.h"

#include "MachOBuilder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

#include <sys/stat.h>

using namespace zelvix;
using zelvix::test::MachOBuilder;

namespace {

// Bits of a segment's protection fields. The plain numbers in later tables are sums of these: 3 is
// read and write, 5 is read and execute, 7 is all three.
constexpr std::uint32_t kRead = 1, kWrite = 2, kExecute = 4;

// Takes the in-memory route, so no file or path mapping is involved; "sample" is just a label for
// the data.
MachOInspectionReport inspect(const QByteArray& data)
{
    return MachOInspector::shared().inspect(data, QStringLiteral("sample"));
}

// Appends 64 zero bytes so that an image without commands is longer than its bare header. The
// parameter is a copy, so the caller's bytes stay as they were.
QByteArray withHeaderPadding(QByteArray bytes)
{
    bytes.append(64, '\0');
    return bytes;
}

} // namespace

TEST(MachOInspectorTest, AnythingButAMachOHeaderIsNotMachO)
{
    // The magic number is intact but 27 bytes is one short of even the 28-byte 32-bit header, so
    // it is the length that rules this out.
    const QByteArray shortThin = MachOBuilder().build().left(27);
    const QByteArray text = QByteArray("#!/bin/sh\necho hello world, this is a script\n");
    // The fat variant with 64-bit offsets, announcing one slice. Its magic differs from the
    // ordinary fat one in the last byte (BF, not BE), and it is expected to be turned down.
    QByteArray fat64 = QByteArray::fromHex("cafebabf00000001") + QByteArray(64, '\0');

    for (const QByteArray& data : {shortThin, text, fat64, QByteArray()}) {
        const MachOInspectionReport report = inspect(data);
        EXPECT_FALSE(report.isMachO);
        EXPECT_TRUE(report.architectures.isEmpty());
        // The script text has varied bytes and so a real entropy above zero. A zero here means
        // that the value is not filled in for data that is not Mach-O.
        EXPECT_EQ(report.shannonEntropy, 0);
        EXPECT_FALSE(report.packerName.has_value());
    }
}

TEST(MachOInspectorTest, ThinFilesNameTheirWidthWhateverTheProcessor)
{
    struct Case
    {
        MachOBuilder builder;
        const char* expected;
    };
    // The label follows the header's width alone. A 32-bit ARM image is therefore also expected as
    // "x86/32-bit", and byte order makes no difference.
    const Case cases[] = {
        {MachOBuilder(MachOBuilder::Width::bits64), "64-bit"},
        {std::move(MachOBuilder(MachOBuilder::Width::bits64).cpu(MachOBuilder::kCpuX86_64, 3)), "64-bit"},
        {MachOBuilder(MachOBuilder::Width::bits64, MachOBuilder::ByteOrder::big), "64-bit"},
        {MachOBuilder(MachOBuilder::Width::bits32), "x86/32-bit"},
        {std::move(MachOBuilder(MachOBuilder::Width::bits32).cpu(MachOBuilder::kCpuArm)), "x86/32-bit"},
        {MachOBuilder(MachOBuilder::Width::bits32, MachOBuilder::ByteOrder::big), "x86/32-bit"},
    };
    for (const Case& c : cases) {
        const MachOInspectionReport report = inspect(withHeaderPadding(c.builder.build()));
        EXPECT_TRUE(report.isMachO);
        EXPECT_EQ(report.architectures, QStringList{QLatin1String(c.expected)});
        EXPECT_FALSE(report.isSuspicious);
    }
}

TEST(MachOInspectorTest, BigEndianCommandsReadLikeLittleEndianOnes)
{
    // Crosses both byte orders with both widths. A field read without swapping would give absurd
    // command sizes and lose the entries checked below.
    for (auto order : {MachOBuilder::ByteOrder::little, MachOBuilder::ByteOrder::big}) {
        for (auto width : {MachOBuilder::Width::bits32, MachOBuilder::Width::bits64}) {
            MachOBuilder builder(width, order);
            builder.loadDylib("/usr/lib/libSystem.B.dylib")
                .segment("__DATA", kRead | kWrite | kExecute, kRead | kWrite)
                .loadDylib("@rpath/Weak.framework/Weak", true)
                .reexportDylib("/usr/lib/libz.dylib")
                .rpath("/tmp/hijack");
            const MachOInspectionReport report = inspect(builder.build());
            // The weak library is listed with the ordinary one, in command order, while the
            // re-exported libz is left out.
            EXPECT_EQ(report.loadedDylibs,
                      (QStringList{"/usr/lib/libSystem.B.dylib", "@rpath/Weak.framework/Weak"}));
            EXPECT_EQ(report.rpaths, QStringList{"/tmp/hijack"});
            // __DATA starts as read and write only; its maximum protection of 7 is what allows
            // writing and executing together.
            EXPECT_TRUE(report.hasWXSegments);
        }
    }
}

TEST(MachOInspectorTest, FatFilesNameEachSliceAndExamineAtMostSixteen)
{
    QList<MachOBuilder::Slice> slices;
    // Each slice carries its own index in its run path, so the result shows which slices were
    // examined and not merely how many.
    for (int k = 0; k < 20; ++k) {
        MachOBuilder builder;
        builder.rpath(QByteArray("/opt/slice/") + QByteArray::number(k));
        slices.append({MachOBuilder::kCpuArm64, 0, builder.build()});
    }
    const MachOInspectionReport twenty = inspect(MachOBuilder::fat(slices));
    EXPECT_TRUE(twenty.isMachO);
    EXPECT_EQ(twenty.architectures.size(), 16);
    ASSERT_EQ(twenty.rpaths.size(), 16);
    // Index 15 at the end means that the first sixteen slices were taken in file order and the
    // last four dropped.
    EXPECT_EQ(twenty.rpaths.last(), QStringLiteral("/opt/slice/15"));

    // Names come from the processor type in the fat record, not from the slice's own header: the
    // first two slices hold identical images yet are named differently. A type without a name is
    // written as a signed number, so 7 gives "cpu_7" and -1 gives "cpu_-1".
    const QList<MachOBuilder::Slice> named = {
        {MachOBuilder::kCpuArm64, 0, MachOBuilder().build()},
        {MachOBuilder::kCpuX86_64, 3, MachOBuilder().build()},
        {MachOBuilder::kCpuArm, 9, MachOBuilder(MachOBuilder::Width::bits32).build()},
        {7, 3, MachOBuilder(MachOBuilder::Width::bits32).build()},
        {-1, 0, MachOBuilder().build()},
    };
    const QStringList expected = {"arm64", "x86_64", "arm", "cpu_7", "cpu_-1"};
    EXPECT_EQ(inspect(MachOBuilder::fat(named)).architectures, expected);
    // The same names are expected when the fat header itself is little-endian.
    EXPECT_EQ(inspect(MachOBuilder::fat(named, MachOBuilder::ByteOrder::little)).architectures, expected);

    // A fat header that announces no slices is still a Mach-O file; it just has nothing to list.
    const MachOInspectionReport empty = inspect(MachOBuilder::fat({}) + QByteArray(64, '\0'));
    EXPECT_TRUE(empty.isMachO);
    EXPECT_TRUE(empty.architectures.isEmpty());
    EXPECT_TRUE(empty.rpaths.isEmpty());

    // A slice placed beyond the data is skipped; the header still names it.
    QByteArray cut = MachOBuilder::fat({{MachOBuilder::kCpuArm64, 0, MachOBuilder().rpath("/x").build()}});
    // Leaves 20 bytes after offset 4096, too few for any Mach-O header. The name is still reported
    // because it is read from the fat record at the start of the file.
    cut.truncate(4096 + 20);
    const MachOInspectionReport truncated = inspect(cut);
    EXPECT_EQ(truncated.architectures, QStringList{"arm64"});
    EXPECT_TRUE(truncated.rpaths.isEmpty());
}

TEST(MachOInspectorTest, WritableAndExecutableSegments)
{
    struct Case
    {
        const char* name;
        // Either field can break the rule by itself: 7 with 3 fails through maxprot, and 3 with 6
        // fails through initprot, since 6 is write plus execute.
        std::uint32_t maxprot;
        std::uint32_t initprot;
        bool violation;
    };
    // __PAGEZERO is exempt even with full rights, but only under that exact name: "__PAGEZERO_"
    // with one more character is reported.
    const Case cases[] = {
        {"__PAGEZERO", 7, 7, false}, {"__DATA", 7, 3, true}, {"__DATA", 3, 3, false},
        {"__TEXT", 5, 5, false},     {"__JIT", 3, 6, true},  {"__PAGEZERO_", 7, 0, true},
    };
    for (const Case& c : cases) {
        const MachOInspectionReport report =
            inspect(MachOBuilder().segment(c.name, c.maxprot, c.initprot).build());
        EXPECT_EQ(report.hasWXSegments, c.violation) << c.name << ' ' << c.maxprot << ' ' << c.initprot;
        // The sentence has to appear exactly when the flag is set, so the two cannot drift apart.
        EXPECT_EQ(
            GuardSentences::polish(report.suspiciousReasons)
                .contains(QStringLiteral(
                    "Naruszenie W^X: segment pamięci z jednoczesnym prawem zapisu i wykonania (Writable & "
                    "Executable)")),
            c.violation);
    }
}

TEST(MachOInspectorTest, PackingByEntropyEncryptionAndPackerSegments)
{
    struct Case
    {
        double entropy;
        bool encrypted;
        std::optional<QString> segment;
        std::optional<QString> expected;
    };
    // The entropy limit is strict: 7.46 counts as packed and 7.45 does not. Encryption explains
    // high entropy and cancels that guess, but a known packer segment decides by itself, whatever
    // the entropy or encryption.
    const Case cases[] = {
        {7.46, false, std::nullopt, QStringLiteral("HighEntropyPacker")},
        {7.45, false, std::nullopt, std::nullopt},
        {7.9, true, std::nullopt, std::nullopt},
        {7.9, false, QStringLiteral("UPX1"), QStringLiteral("UPX1")},
        {1.0, false, QStringLiteral("__MPRESS__"), QStringLiteral("__MPRESS__")},
        {7.9, true, QStringLiteral("UPX0"), QStringLiteral("UPX0")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MachOInspector::packerName(c.entropy, c.encrypted, c.segment), c.expected) << c.entropy;

    // 70000 bytes is more than the 64 KiB that entropy is measured over, so the measured range is
    // noise apart from the header and commands at its start.
    const QByteArray noise = MachOBuilder::randomBytes(70000);
    // UPX1 is placed before UPX0 on purpose: the name reported is that of the first packer segment
    // in command order.
    const MachOInspectionReport upx = inspect(MachOBuilder()
                                                  .segment("__TEXT", 5, 5)
                                                  .segment("UPX1", 7, 5)
                                                  .segment("UPX0", 7, 5)
                                                  .payload(noise)
                                                  .build());
    EXPECT_TRUE(upx.isPacked);
    EXPECT_EQ(upx.packerName, QStringLiteral("UPX1"));
    EXPECT_GT(upx.shannonEntropy, 7.9);
    // Only the first reason is compared because the UPX segments, with a maximum protection of 7,
    // also break the W^X rule and add a reason of their own.
    EXPECT_EQ(upx.suspiciousReasons.first().polish(),
              QStringLiteral("Wykryto spakowany lub zaciemniony plik wykonywalny (UPX1)"));

    // One repeated byte keeps the entropy close to zero, the opposite end from the noise above.
    const MachOInspectionReport plain = inspect(MachOBuilder().payload(QByteArray(70000, 'A')).build());
    EXPECT_FALSE(plain.isPacked);
    EXPECT_FALSE(plain.packerName.has_value());
    EXPECT_FALSE(plain.isSuspicious);
}

// The crypt identifier is the fifth field; the fourth is the size of the encrypted range.
TEST(MachOInspectorTest, EncryptionIsTheCryptIdentifierNotTheRangeSize)
{
    const QByteArray noise = MachOBuilder::randomBytes(70000);
    for (auto width : {MachOBuilder::Width::bits32, MachOBuilder::Width::bits64}) {
        // The range is 0x1000 bytes long but the identifier is 0. Taking the size for the
        // identifier would mark the image encrypted and hide the entropy finding expected here.
        const MachOInspectionReport rangeOnly =
            inspect(MachOBuilder(width).encryptionInfo(0x4000, 0x1000, 0).payload(noise).build());
        EXPECT_FALSE(rangeOnly.isEncrypted);
        EXPECT_EQ(rangeOnly.packerName, QStringLiteral("HighEntropyPacker"));

        const MachOInspectionReport encrypted =
            inspect(MachOBuilder(width).encryptionInfo(0x4000, 0x1000, 1).payload(noise).build());
        EXPECT_TRUE(encrypted.isEncrypted);
        // The same noise is no longer called packed, because encryption accounts for it.
        EXPECT_FALSE(encrypted.isPacked);
    }
    // A command area that ends before the identifier: passed over.
    QByteArray body(8, '\0');
    // Body offset 4 is command offset 12, the range size. The command is 8 + 8 = 16 bytes long and
    // the identifier would start at 16, so code that mistook the size for the identifier would
    // find a 1 here and report encryption.
    body[4] = 1;
    const MachOInspectionReport cut = inspect(MachOBuilder().rpath("/before").command(0x2C, body).build());
    EXPECT_FALSE(cut.isEncrypted);
    EXPECT_EQ(cut.rpaths, QStringList{"/before"});
}

TEST(MachOInspectorTest, ShannonEntropyOfKnownDistributions)
{
    // With no bytes there are no frequencies to divide, so empty data is defined as 0.
    EXPECT_EQ(MachOInspector::calculateShannonEntropy({}), 0);
    EXPECT_EQ(MachOInspector::calculateShannonEntropy(QByteArray(100, 'x')), 0);
    // An entropy of exactly 8 needs all 256 byte values equally often, which is 16 times each in
    // 4096 bytes.
    for (int bits = 1; bits <= 8; ++bits)
        EXPECT_DOUBLE_EQ(MachOInspector::calculateShannonEntropy(MachOBuilder::bytesWithEntropy(bits, 4096)),
                         double(bits));
    // Every byte counts, wherever it lies in the data's length (the last ones included).
    const std::pair<QByteArray, double> lengths[] = {
        {"a", 0},
        {"abc", std::log2(3.0)},
        {"aaaab", -(0.8 * std::log2(0.8) + 0.2 * std::log2(0.2))},
        {"abcdefg", std::log2(7.0)},
        {"aaaaaaab", -(0.875 * std::log2(0.875) + 0.125 * std::log2(0.125))},
    };
    for (const auto& [bytes, entropy] : lengths)
        EXPECT_DOUBLE_EQ(MachOInspector::calculateShannonEntropy(bytes), entropy) << bytes.toStdString();
    // Only the first 64 KiB count: random bytes after a long constant run change nothing.
    const QByteArray data =
        MachOBuilder().payload(QByteArray(70000, '\0') + MachOBuilder::randomBytes(70000)).build();
    // The zero run of 70000 bytes covers the whole measured range. Measured over the full data,
    // roughly half zeros and half noise, the result would be near 5.
    EXPECT_LT(inspect(data).shannonEntropy, 0.1);
}

TEST(MachOInspectorTest, SuspiciousRunPaths)
{
    // Climbing three levels from @loader_path or @executable_path is suspicious, climbing one is
    // not. The temporary folders match as whole path components, so "/tmp/x" counts and "/tmpfoo"
    // does not. Letter case is ignored for "/TMP/x" but not for "@LOADER_PATH".
    const std::pair<const char*, bool> cases[] = {
        {"/Users/Shared/lib", true},
        {"@loader_path/../../../Frameworks", true},
        {"@executable_path/../../../lib", true},
        {"@loader_path/../Frameworks", false},
        {"@LOADER_PATH/../../../x", false},
        {"/tmp", true},
        {"/tmp/x", true},
        {"/TMP/x", true},
        {"/tmpfoo", false},
        {"/private/tmp/a", true},
        {"/var/tmp/", true},
        {"/private/var/tmp/lib", true},
        {"/dev/shm/x", true},
        {"/dev/shmx", false},
        {"/usr/lib", false},
        {"", false},
    };
    for (const auto& [path, suspicious] : cases)
        EXPECT_EQ(MachOInspector::isSuspiciousRPath(QString::fromUtf8(path)), suspicious) << path;

    const MachOInspectionReport report = inspect(MachOBuilder()
                                                     .rpath("@loader_path/../Frameworks")
                                                     .rpath("/tmp/x")
                                                     .rpath("/Users/Shared/lib")
                                                     .rpath("/tmp/x")
                                                     .build());
    EXPECT_EQ(report.rpaths.size(), 4);
    // File order is kept and the repeated path stays in twice; nothing is sorted or merged.
    EXPECT_EQ(report.suspiciousRPaths, (QStringList{"/tmp/x", "/Users/Shared/lib", "/tmp/x"}));
    EXPECT_TRUE(report.hasSuspiciousRPaths);
    // One sentence lists the suspicious paths together, so three of them still make a single
    // reason.
    EXPECT_EQ(GuardSentences::polish(report.suspiciousReasons),
              QStringList{QStringLiteral("Ryzyko Dylib Hijacking: zdefiniowano podejrzane ścieżki LC_RPATH "
                                         "(/tmp/x, /Users/Shared/lib, /tmp/x)")});
    EXPECT_TRUE(report.isSuspicious);
}

TEST(MachOInspectorTest, ReasonsComeInTheirFixedOrder)
{
    // The commands are added in the opposite order to the expected reasons, which shows that the
    // order comes from the rules and not from the file. UPX0 has protection 5 and so adds no W^X
    // finding; that one comes from __DATA.
    const MachOInspectionReport report =
        inspect(MachOBuilder().rpath("/tmp/a").segment("__DATA", 7, 7).segment("UPX0", 5, 5).build());
    ASSERT_EQ(report.suspiciousReasons.size(), 3);
    EXPECT_TRUE(report.suspiciousReasons[0].polish().startsWith(QStringLiteral("Wykryto spakowany")));
    EXPECT_TRUE(report.suspiciousReasons[1].polish().startsWith(QStringLiteral("Naruszenie W^X")));
    EXPECT_TRUE(report.suspiciousReasons[2].polish().startsWith(QStringLiteral("Ryzyko Dylib Hijacking")));
}

TEST(MachOInspectorTest, OnlyTheFirst256CommandsAreExamined)
{
    MachOBuilder builder;
    // One run path a command, numbered from 0, makes the position of the cut visible.
    for (int i = 0; i < 300; ++i)
        builder.rpath(QByteArray("/r/") + QByteArray::number(i));
    const MachOInspectionReport report = inspect(builder.build());
    ASSERT_EQ(report.rpaths.size(), 256);
    // Commands 0 to 255 are the first 256, and those after them are dropped without making the
    // report fail.
    EXPECT_EQ(report.rpaths.last(), QStringLiteral("/r/255"));
}

TEST(MachOInspectorTest, LyingOrBrokenCommandsEndTheSliceKeepingWhatWasRead)
{
    // Too small a command size, a command past the command area, a header that claims more.
    const MachOInspectionReport tooSmall =
        inspect(MachOBuilder().rpath("/a").command(0x8000001C, QByteArray(8, '\0'), 4).rpath("/b").build());
    // The declared size of 4 is less than the 8 bytes that a command's type and size take up.
    // Where the next command starts can then no longer be known, so "/b" is not looked for.
    EXPECT_EQ(tooSmall.rpaths, QStringList{"/a"});

    const MachOInspectionReport pastArea =
        inspect(MachOBuilder().rpath("/a").command(0xC, QByteArray(16, '\0'), 4096).rpath("/b").build());
    // A declared size of 4096 reaches past the command area. What was read before it is kept, and
    // the walk does not guess a new position.
    EXPECT_EQ(pastArea.rpaths, QStringList{"/a"});

    // The claimed 0xFFFFFFF0 command bytes plus a 32-byte header would wrap to 0x10 in 32-bit
    // arithmetic. The walk has to stay within the real data and stop after the one command that is
    // there.
    const MachOInspectionReport moreCommands =
        inspect(MachOBuilder().rpath("/a").forceCommandCount(1000).forceCommandBytes(0xFFFFFFF0).build());
    EXPECT_EQ(moreCommands.rpaths, QStringList{"/a"});

    // The run path's bytes are still in the image, but the header's count decides, and it says
    // there is nothing to read.
    const MachOInspectionReport noCommands = inspect(MachOBuilder().rpath("/a").forceCommandCount(0).build());
    EXPECT_TRUE(noCommands.isMachO);
    EXPECT_TRUE(noCommands.rpaths.isEmpty());

    // A segment command cut short by the command area ends the slice.
    const MachOInspectionReport cutSegment =
        inspect(MachOBuilder().rpath("/a").command(0x19, QByteArray(16, '\0')).rpath("/b").build());
    // The command is 8 + 16 = 24 bytes, which ends right after the segment name and well before
    // the protection fields at offsets 56 and 60. Unlike the short encryption command above, it
    // stops the walk, so "/b" is lost.
    EXPECT_EQ(cutSegment.rpaths, QStringList{"/a"});

    // Paths that are not UTF-8, or whose offset points outside the command, are passed over.
    QByteArray badOffset(16, '\0');
    // The first body field is the offset of the path text from the start of the command. The
    // command is 8 + 16 = 24 bytes long, so 100 points beyond it.
    badOffset[0] = 100;
    const MachOInspectionReport badPaths = inspect(MachOBuilder()
                                                       .rpath("/ok\xff")
                                                       .command(0x8000001C, badOffset)
                                                       .rpath("")
                                                       .loadDylib("/usr/lib/a")
                                                       .build());
    // The empty run path is a valid text and is kept as an entry; just the two unreadable ones are
    // missing.
    EXPECT_EQ(badPaths.rpaths, QStringList{QString()});
    // The library after the bad paths is still found, so a bad path costs its own command and not
    // the rest of the slice.
    EXPECT_EQ(badPaths.loadedDylibs, QStringList{"/usr/lib/a"});
}

TEST(MachOInspectorTest, FilesAreReadThroughTheHostPathsAndOnlyWhenRegular)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("Library/Tools")));
    const QByteArray image = MachOBuilder().rpath("/tmp/evil").build();
    // Written below the temporary root, where the inspector has to find it when asked for
    // "/Library/Tools/tool".
    QFile file(root.path() + QStringLiteral("/Library/Tools/tool"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(image);
    file.close();
    // Opening a FIFO for reading normally blocks until something writes to it, so the file type
    // has to be checked first or this test would hang.
    ASSERT_EQ(
        mkfifo(QFile::encodeName(root.path() + QStringLiteral("/Library/Tools/fifo")).constData(), 0600), 0);

    // The first argument is the folder that stands in for the file system root, so the URLs below
    // stay plain absolute paths.
    const MachOInspector inspector(platform::HostPaths(root.path(), root.path() + QStringLiteral("/home")));
    const MachOInspectionReport report = inspector.inspect(QUrl::fromLocalFile("/Library/Tools/tool"));
    EXPECT_TRUE(report.isMachO);
    EXPECT_EQ(report.rpaths, QStringList{"/tmp/evil"});

    // A FIFO, a folder and a missing path all end in the ordinary "not Mach-O" report, without an
    // error of their own.
    for (const char* path : {"/Library/Tools/fifo", "/Library/Tools", "/Library/Tools/missing"})
        EXPECT_FALSE(inspector.inspect(QUrl::fromLocalFile(QString::fromUtf8(path))).isMachO) << path;
    // A URL that is not a local file gets the same empty report.
    EXPECT_FALSE(inspector.inspect(QUrl(QStringLiteral("https://127.0.0.1/tool"))).isMachO);
}

// A file is read where the inspection looks, not whole: a fat file whose second slice lies
// 3 GiB in (the rest sparse) is inspected with both slices' commands. Its memory is
// measured by MachOInspectionBenchmark.
TEST(MachOInspectorTest, AFarSliceOfAHugeSparseFileIsReadWhereItLies)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString path = root.path() + QStringLiteral("/huge");
    const QByteArray near = MachOBuilder().rpath("/tmp/near").build();
    const QByteArray far = MachOBuilder().rpath("@loader_path/../../../far").build();
    constexpr quint32 nearAt = 4096;
    // 3 GiB is 3221225472: above the largest signed 32-bit number, 2147483647, but still within
    // the unsigned 32-bit offset field. An offset kept as a signed int would turn negative here.
    constexpr qint64 farAt = qint64(3) << 30;
    // Eight bytes for the magic and the slice count, then 20 for each of the two records, 48 in
    // all.
    QByteArray header(8 + 2 * 20, '\0');
    auto* at = reinterpret_cast<uchar*>(header.data());
    qToBigEndian<quint32>(0xCAFEBABE, at);
    qToBigEndian<quint32>(2, at + 4);
    // Fields in order: processor type, subtype, offset, size and alignment as a power of two. 2^12
    // is 4096, and both offsets are multiples of it.
    const quint32 records[2][5] = {
        {quint32(MachOBuilder::kCpuArm64), 0, nearAt, quint32(near.size()), 12},
        {quint32(MachOBuilder::kCpuX86_64), 0, quint32(farAt), quint32(far.size()), 12}};
    // Fat headers are big-endian, so the fields are stored one by one. The second record's offset,
    // for example, lands at 8 + 20 + 2 * 4 = 36.
    for (int r = 0; r < 2; ++r)
        for (int f = 0; f < 5; ++f)
            qToBigEndian<quint32>(records[r][f], at + 8 + r * 20 + f * 4);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.write(header) == header.size() && file.seek(nearAt) && file.write(near) == near.size());
    // Seeking far past the end before writing leaves a hole that the file system need not store,
    // so the file is huge in length and small on disk.
    ASSERT_TRUE(file.seek(farAt) && file.write(far) == far.size());
    file.close();

    const MachOInspectionReport report = MachOInspector().inspect(QUrl::fromLocalFile(path));
    EXPECT_TRUE(report.isMachO);
    EXPECT_EQ(report.architectures, (QStringList{QStringLiteral("arm64"), QStringLiteral("x86_64")}));
    // The second path can come only from the slice at 3 GiB, so its presence shows that the far
    // offset was followed.
    EXPECT_EQ(report.rpaths,
              (QStringList{QStringLiteral("/tmp/near"), QStringLiteral("@loader_path/../../../far")}));
    EXPECT_TRUE(report.hasSuspiciousRPaths);
}
