#include "HelperDaemonOptions.h"
#include "HelperDelegate.h"
#include "HelperListener.h"
#include "HelperProtocol.h"
#include "HelperSystemLocations.h"
#include "PacketSocket.h"
#include "PolkitAuthority.h"
#include "SocketActivation.h"

#include <QCoreApplication>
#include <QFile>

#include <csignal>
#include <cstdio>
#include <unistd.h>

using namespace zelvix;

namespace {
// Kept for the whole run, like the process itself.
HelperDelegate* delegate = nullptr;
HelperListener* listener = nullptr;
} // namespace

// The privileged helper daemon: serves the installed application over one local socket.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::signal(SIGPIPE, SIG_IGN);

    QString error;
    const auto options =
        HelperDaemonOptions::parse(app.arguments(), HelperDaemonOptions::currentEnvironment(), &error);
    if (!options) {
        std::fprintf(stderr, "com.zelvix.helper: %s\n", qPrintable(error));
        return 64;
    }
    if (options->printVersion) {
        std::printf("%s\n", qPrintable(HelperProtocolVersion::current));
        return 0;
    }

    platform::PacketSocket socket;
    if (options->socketPath.isEmpty()) {
        socket = platform::PacketSocket(platform::SocketActivation::takeListeningSocket());
        if (!socket.isValid()) {
            std::fprintf(stderr, "com.zelvix.helper: no socket was passed by the service manager\n");
            return 1;
        }
        socket.setReceivesSenderCredentials(true);
    } else {
        socket = platform::PacketSocket::listenAt(options->socketPath, 128, &error);
        if (!socket.isValid()) {
            std::fprintf(stderr, "com.zelvix.helper: %s: %s\n", qPrintable(options->socketPath),
                         qPrintable(error));
            return 1;
        }
    }
    if (::chdir(QFile::encodeName(options->root).constData()) < 0)
        return 1;

    static HelperHost host(platform::ToolRunner::system(), options->root);
    auto& inspector = platform::ProcessInspector::system();

    delegate = new HelperDelegate(inspector, host.map(HelperSystemLocations::trustedApplicationRecordPath),
                                  options->usePinnedProcessHandles);
    // Every request that changes the system is put to polkit; there is no other authority.
    static PolkitAuthority authority;
    listener = new HelperListener(std::move(socket), host, inspector, authority,
                                  options->requestTimeLimit.value_or(HelperListener::defaultRequestTimeLimit));
    listener->setDelegate(delegate);
    listener->resume();
}
