// A small program for the tests: it runs a disk benchmark in the given folder the way the
// application does (on a pool thread, with the application's orderly quit), its writes held
// after the first block until the application quits, so the run is surely still going when
// the test signals it. It prints "writing <scratch name>" once the first block is on the
// disk, and "cancelled" when the run ends by the quit; its exit status is the event loop's.
#include "BenchmarkFakes.h"
#include "applife/OrderlyQuit.h"

#include <QCoreApplication>
#include <QDir>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <cstdio>
#include <thread>

namespace {

std::atomic<bool> g_quitting{false};

class HeldFileIO final : public zelvix::BenchmarkFileIO
{
public:
    std::int64_t write(int fd, const void* buffer, std::size_t size) override
    {
        if (m_writes++ > 0) {
            while (!g_quitting.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return BenchmarkFileIO::write(fd, buffer, size);
    }

private:
    int m_writes = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    zelvix::OrderlyQuit::install();
    // After the application's own handler, which has cancelled the run by then.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { g_quitting.store(true); });

    static HeldFileIO io;
    static zelvix::test::FixedDiskInfo disk(std::nullopt);
    zelvix::DiskBenchmarkService::Environment environment = zelvix::DiskBenchmarkService::Environment::system();
    environment.io = &io;
    environment.diskInfo = &disk;
    environment.folder = QString::fromLocal8Bit(argv[1]);
    const QString folder = environment.folder;
    bool announced = false;
    const auto progress = [&announced, folder](double fraction, const QString&) {
        if (announced || fraction <= 0.05)
            return;
        announced = true;
        const QStringList files = QDir(folder).entryList({QStringLiteral("zelvix_disk_speedtest_*")}, QDir::Files);
        std::printf("writing %s\n", qPrintable(files.value(0)));
        std::fflush(stdout);
    };
    auto run = QtConcurrent::run([environment, progress] {
        try {
            zelvix::DiskBenchmarkService::runBenchmark(64, false, progress, environment);
            std::printf("finished\n");
        } catch (const zelvix::DiskBenchmarkService::DiskBenchmarkCancelled&) {
            std::printf("cancelled\n");
        } catch (...) {
            std::printf("failed\n");
        }
        std::fflush(stdout);
    });
    const int status = app.exec();
    run.waitForFinished();
    return status;
}
