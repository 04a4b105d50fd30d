// One Guard audit in a process of its own, as a user's run of ss or ps is one: the auditors'
// benchmark runs it to time the first call of a new process (start-up included) and to read
// the peak resident size of the whole process the same way it reads the tool's.
//
//   AuditRun sockets   prints the number of sockets the socket audit lists
//   AuditRun tree      prints the number of processes the process-tree audit lists

#include "NetworkProcessMonitor.h"
#include "ProcessTreeAuditor.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 2 || (std::strcmp(argv[1], "sockets") != 0 && std::strcmp(argv[1], "tree") != 0)) {
        std::fprintf(stderr, "usage: %s sockets|tree\n", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    if (std::strcmp(argv[1], "sockets") == 0)
        std::printf("%lld sockets\n", static_cast<long long>(zelvix::NetworkProcessMonitor::shared().inspectActiveSockets().size()));
    else
        std::printf("%lld processes\n", static_cast<long long>(zelvix::ProcessTreeAuditor::shared().auditProcessTree().size()));
    return 0;
}
