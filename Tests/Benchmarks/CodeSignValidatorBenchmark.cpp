// An uncached validation of a 256 MiB ad-hoc signed Mach-O file (every 4 KiB page hashed
// with SHA-256 and compared) beside GNU sha256sum of the same file, in one run. The file
// is written once, read once to warm the page cache, and removed at exit. Both report
// bytes per second; the validation does one SHA-256 pass like sha256sum, so their rates
// should be close.

#include "CodeSignValidator.h"
#include "linux/ProcessToolRunner.h"

#include "MachOBuilder.h"
#include "SuperBlobBuilder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace zelvix;

namespace {

constexpr qsizetype kPayloadBytes = qsizetype(256) << 20;

struct SignedFile
{
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/zelvix-bench-XXXXXX")};
    QString path = dir.filePath(QStringLiteral("large"));
    qint64 bytes = 0;

    SignedFile()
    {
        // 32 bytes of page hash for every 4 KiB page, plus the blob headers.
        const std::uint32_t reserved = std::uint32_t(kPayloadBytes / 4096 * 32 + 65536);
        const QByteArray image = test::MachOBuilder()
                                     .segment("__TEXT", 5, 5)
                                     .payload(test::MachOBuilder::randomBytes(kPayloadBytes, 20240603))
                                     .buildSigned(test::SuperBlobBuilder().signer(), reserved);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly) && file.write(image) == image.size())
            bytes = image.size();
        file.close();
        CodeSignValidator validator(platform::SigningFactsSource::system(), platform::TrustAnchors());
        if (validator.validate(QUrl::fromLocalFile(path)).status != CodeSignStatus::adHoc)
            bytes = 0;
    }
};

SignedFile& signedFile()
{
    static SignedFile file;
    return file;
}

void BM_UncachedValidation(benchmark::State& state)
{
    SignedFile& file = signedFile();
    if (file.bytes == 0) {
        state.SkipWithError("the signed file could not be made");
        return;
    }
    CodeSignValidator validator(platform::SigningFactsSource::system(), platform::TrustAnchors());
    for (auto _ : state) {
        validator.clearCache();
        benchmark::DoNotOptimize(validator.validate(QUrl::fromLocalFile(file.path)));
    }
    state.SetBytesProcessed(state.iterations() * file.bytes);
}

void BM_Sha256sum(benchmark::State& state)
{
    SignedFile& file = signedFile();
    platform::ProcessToolRunner runner;
    platform::ToolRequest request;
    request.executable = QStringLiteral("/usr/bin/sha256sum");
    request.arguments = {file.path};
    request.timeout = std::chrono::milliseconds(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(runner.run(request).standardOutput);
    state.SetBytesProcessed(state.iterations() * file.bytes);
}

} // namespace

// sha256sum works in a child process, so both sides are timed by the wall clock.
BENCHMARK(BM_UncachedValidation)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_Sha256sum)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

BENCHMARK_MAIN();
