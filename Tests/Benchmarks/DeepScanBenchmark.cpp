// A custom-folder deep scan of about 500,000 generated files (ZELVIX_BENCH_DEEP_SCAN_FOLDERS
// folders of 500, 1,000 by default) (scripts, text, small Mach-O and ELF programs, which the
// scan reads and inspects, a few copies of the antivirus test file) beside `yara -r` (its default threads)
// with the engine's nine text rules and `clamscan -r` with its 17 digests, and the scan's
// hashing (SHA-256 of every file) beside `sha256sum` over the same files, in one run. The
// tree is written once and removed at exit; every side reads it from the warm page cache. A
// tool that is not installed (Debian's yara and clamav) is reported as skipped. clamscan is
// taken from ZELVIX_BENCH_CLAMSCAN when set (scripts/bench-deep-scan unpacks one there).

#include "CodeSignValidator.h"
#include "DeepFileSystemScanner.h"
#include "FileDigest.h"
#include "SignatureEngine.h"
#include "linux/ProcessToolRunner.h"

#include "ElfBuilder.h"
#include "MachOBuilder.h"
#include "ThreatSamples.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include "AlternatingRounds.h"

#include <benchmark/benchmark.h>

#include <elf.h>

using namespace zelvix;

namespace {

int folderCount()
{
    bool given = false;
    const int wanted = qEnvironmentVariableIntValue("ZELVIX_BENCH_DEEP_SCAN_FOLDERS", &given);
    return given && wanted > 0 ? wanted : 1000;
}

QString treesFolder()
{
    const QString chosen = qEnvironmentVariable("ZELVIX_BENCH_TREES");
    return chosen.isEmpty() ? QStringLiteral("/var/tmp") : chosen;
}
constexpr int kScriptsPerFolder = 200;
constexpr int kTextsPerFolder = 200;
constexpr int kMachOPerFolder = 50;
constexpr int kElfPerFolder = 50;
constexpr int kTestFileCopies = 5;

struct GeneratedTree
{
    QTemporaryDir dir{treesFolder() + QStringLiteral("/zelvix-deep-scan-XXXXXX")};
    QString root = dir.filePath(QStringLiteral("tree"));
    QStringList files;
    qint64 bytes = 0;

    void write(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size()) {
            files.append(path);
            bytes += content.size();
        }
    }

    GeneratedTree()
    {
        const QByteArray machO = test::MachOBuilder()
                                     .segment("__TEXT", 5, 5)
                                     .payload(test::MachOBuilder::bytesWithEntropy(5, 8192))
                                     .build();
        // A program as this system's linker writes one: read, its headers and dynamic section
        // inspected, nothing found.
        const QByteArray elf = test::ElfBuilder()
                                   .load(PF_R | PF_X)
                                   .needed("libc.so.6")
                                   .section(".text")
                                   .payload(test::MachOBuilder::bytesWithEntropy(5, 8192))
                                   .build();
        for (int f = 0, folders = folderCount(); f < folders; ++f) {
            const QString folder = QStringLiteral("%1/f%2").arg(root).arg(f);
            QDir().mkpath(folder);
            for (int i = 0; i < kScriptsPerFolder; ++i)
                write(QStringLiteral("%1/s%2.sh").arg(folder).arg(i), "#!/bin/sh\n# generated\n" +
                                                                          QByteArray(1500 + i, 'e') +
                                                                          "\necho " + QByteArray::number(i));
            for (int i = 0; i < kTextsPerFolder; ++i)
                write(QStringLiteral("%1/t%2.txt").arg(folder).arg(i), QByteArray(4000, 't'));
            for (int i = 0; i < kMachOPerFolder; ++i)
                write(QStringLiteral("%1/m%2").arg(folder).arg(i), machO + QByteArray::number(i));
            for (int i = 0; i < kElfPerFolder; ++i)
                write(QStringLiteral("%1/e%2").arg(folder).arg(i), elf + QByteArray::number(i));
        }
        for (int i = 0; i < kTestFileCopies; ++i)
            write(QStringLiteral("%1/f%2/eicar.sh").arg(root).arg(i), test::eicarTestFile());
        // The rules for the two other scanners, made from the engine's own tables.
        const SignatureEngine& engine = SignatureEngine::shared();
        QByteArray yara;
        for (const HeuristicRule& rule : engine.heuristicRules()) {
            yara += "rule " + rule.id.toUtf8() + "\n{\n  strings:\n";
            for (qsizetype i = 0; i < rule.stringPatterns.size(); ++i) {
                QByteArray text = rule.stringPatterns.at(i).toUtf8();
                text.replace("\\", "\\\\").replace("\"", "\\\"");
                yara += "    $s" + QByteArray::number(i) + " = \"" + text + "\"\n";
            }
            yara += "  condition:\n    " + QByteArray::number(rule.minMatches) + " of them\n}\n";
        }
        QFile yaraFile(dir.filePath(QStringLiteral("rules.yar")));
        if (yaraFile.open(QIODevice::WriteOnly))
            yaraFile.write(yara);
        // ClamAV keeps SHA-256 digests in .hsb files (.hdb holds MD5 only); "*" is any size.
        QByteArray hsb;
        for (const KnownThreatSignature& signature : engine.knownSignatures())
            hsb += signature.sha256.toLatin1() + ":*:" + signature.threatName.toLatin1() + ":73\n";
        QFile hsbFile(dir.filePath(QStringLiteral("digests.hsb")));
        if (hsbFile.open(QIODevice::WriteOnly))
            hsbFile.write(hsb);
        // Warm the page cache.
        for (const QString& path : std::as_const(files))
            platform::FileDigest::sha256(path);
    }
};

GeneratedTree& tree()
{
    static GeneratedTree generated;
    return generated;
}

/// Times `executable`; a run ending above `highestSuccess` (clamscan says 1 when it found
/// something, yara and xargs only 0) failed, and its time says nothing.
void runTool(benchmark::State& state, const QString& executable, const QStringList& arguments,
             int highestSuccess = 0)
{
    GeneratedTree& files = tree();
    if (!QFile::exists(executable)) {
        state.SkipWithError((executable + QStringLiteral(" is not installed")).toStdString().c_str());
        return;
    }
    platform::ProcessToolRunner runner;
    platform::ToolRequest request;
    request.executable = executable;
    request.arguments = arguments;
    request.timeout = std::chrono::milliseconds(0);
    platform::ToolResult result;
    for (auto _ : state)
        result = runner.run(request);
    if (!result.launched || result.crashed || result.exitCode > highestSuccess) {
        state.SkipWithError((executable + QStringLiteral(" failed: ") +
                             QString::fromLocal8Bit(result.standardError.left(300)))
                                .toStdString()
                                .c_str());
        return;
    }
    state.counters["files"] = double(files.files.size());
    state.counters["output_lines"] = double(result.standardOutput.count('\n'));
    state.SetBytesProcessed(state.iterations() * files.bytes);
}

/// The scan as the engine runs it: files evaluated on as many threads as the machine has.
void BM_DeepScanCustomDirectories(benchmark::State& state)
{
    GeneratedTree& files = tree();
    const DeepFileSystemScanner scanner;
    qint64 findings = 0;
    for (auto _ : state) {
        CodeSignValidator validator;
        const DeepScanResult result = scanner.scanCustomDirectoriesSynchronously(
            {QUrl::fromLocalFile(files.root)}, SignatureEngine::shared(), validator, [] { return false; },
            [](const ScanProgress&) {});
        findings = result.findings.size();
    }
    state.counters["files"] = double(files.files.size());
    state.counters["findings"] = double(findings);
    state.SetBytesProcessed(state.iterations() * files.bytes);
}

void BM_YaraRecursive(benchmark::State& state)
{
    runTool(state, QStringLiteral("/usr/bin/yara"),
            {QStringLiteral("-r"), tree().dir.filePath(QStringLiteral("rules.yar")), tree().root});
}

void BM_ClamscanRecursive(benchmark::State& state)
{
    const QString unpacked = qEnvironmentVariable("ZELVIX_BENCH_CLAMSCAN");
    runTool(state, unpacked.isEmpty() ? QStringLiteral("/usr/bin/clamscan") : unpacked,
            {QStringLiteral("-r"), QStringLiteral("--no-summary"), QStringLiteral("--infected"),
             QStringLiteral("-d"), tree().dir.filePath(QStringLiteral("digests.hsb")), tree().root},
            1);
}

void BM_ScanHashing(benchmark::State& state)
{
    GeneratedTree& files = tree();
    const SignatureEngine& engine = SignatureEngine::shared();
    for (auto _ : state)
        for (const QString& path : std::as_const(files.files))
            benchmark::DoNotOptimize(engine.computeSHA256(QUrl::fromLocalFile(path)));
    state.SetBytesProcessed(state.iterations() * files.bytes);
    state.counters["files_per_s"] =
        benchmark::Counter(double(files.files.size()), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Sha256sum(benchmark::State& state)
{
    // One child reads every file, as the scan's hashing does in one process.
    GeneratedTree& files = tree();
    const QString list = files.dir.filePath(QStringLiteral("files.txt"));
    QFile out(list);
    if (out.open(QIODevice::WriteOnly))
        out.write(files.files.join(QLatin1Char('\0')).toUtf8());
    out.close();
    runTool(state, QStringLiteral("/usr/bin/xargs"),
            {QStringLiteral("-0"), QStringLiteral("-a"), list, QStringLiteral("/usr/bin/sha256sum")});
    state.counters["files_per_s"] =
        benchmark::Counter(double(files.files.size()), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

int main(int argc, char** argv)
{
    // The tools run as child processes, so every side is timed by the wall clock; the sides
    // take turns, round by round.
    const auto configure = [](benchmark::internal::Benchmark* run) {
        run->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    };
    zelvix::bench::registerAlternatingRounds({{"BM_DeepScanCustomDirectories", BM_DeepScanCustomDirectories}},
                                             {{"BM_YaraRecursive", BM_YaraRecursive}}, 3, configure);
    // clamscan takes minutes over the whole tree: one run.
    configure(benchmark::RegisterBenchmark("BM_ClamscanRecursive", BM_ClamscanRecursive));
    zelvix::bench::registerAlternatingRounds({{"BM_ScanHashing", BM_ScanHashing}}, {{"BM_Sha256sum", BM_Sha256sum}}, 3,
                                             configure);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
