// One walk of a generated home in a process of its own, as a user's run of gdu is one: the
// home-walk benchmark runs it under /usr/bin/time to read the peak resident size of the
// whole process (libraries, start-up and walk) the same way it reads gdu's.
//
//   HomeWalkRun <walk> <home>   prints what the walk found (HomeWalks.h names the walks)

#include "HomeWalks.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const auto walk = argc == 3 ? zelvix::bench::homeWalkNamed(argv[1]) : std::nullopt;
    if (!walk) {
        std::fprintf(stderr, "usage: %s folderSize|junkScan|storageLens|diskCategories|largeFiles <home>\n", argv[0]);
        return 2;
    }
    std::printf("%lld\n", static_cast<long long>(zelvix::bench::runHomeWalk(*walk, QString::fromLocal8Bit(argv[2]))));
    return 0;
}
