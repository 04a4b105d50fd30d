// One duplicate scan of a folder in a process of its own, as a user's run of jdupes is one:
// the duplicate benchmark runs it under /usr/bin/time to read the peak resident size of the
// whole process (libraries, start-up and scan) the same way it reads jdupes's.
//
//   DuplicateScanRun <home> <folder>   prints the number of groups found below <folder>

#include "duplicates/DuplicateFileFinder.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <home> <folder>\n", argv[0]);
        return 2;
    }
    const QString home = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const zelvix::DuplicateFileFinder finder(zelvix::platform::HostPaths(QStringLiteral("/"), home));
    std::printf("%zu groups\n", finder.scan(folder, {}).size());
    return 0;
}
