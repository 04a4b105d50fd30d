#include "HelperDaemonOptions.h"
#include "HelperDelegate.h"
#include "HelperListener.h"
#include "HelperOneShot.h"
#include "HelperSelfInstallation.h"
#include "HelperService.h"
#include "HelperWire.h"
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

// Standard input to its end (a pipe hands its bytes over in pieces), one byte past the wire
// limit at most; empty when it cannot be read.
std::optional<QByteArray> readInput()
{
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray packet;
    while (packet.size() <= HelperWire::maximumPacketSize + 1) {
        const QByteArray piece = input.read(HelperWire::maximumPacketSize + 2 - packet.size());
        if (piece.isEmpty())
            break;
        packet += piece;
    }
    return packet;
}

int writeAnswer(const HelperResponse& response)
{
    const QByteArray answer = response.encode() + '\n';
    return std::fwrite(answer.constData(), 1, size_t(answer.size()), stdout) == size_t(answer.size()) &&
                   std::fflush(stdout) == 0
               ? 0
               : 1;
}

// One request from standard input under pkexec (or in the test mode): answered on standard
// output, exit 0; input that is no request gets no answer and exit 65. The daemon's own
// installation and removal answer the same way.
int runOneShot(const HelperDaemonOptions& options)
{
    const auto packet = readInput();
    if (!packet)
        return 65;
    if (::chdir(QFile::encodeName(options.root).constData()) < 0)
        return 1;
    HelperHost host(platform::ToolRunner::system(), options.root);
    if (options.installOperation)
        return writeAnswer(HelperSelfInstallation::serve(host, *options.installOperation, *packet));
    HelperService service(host);
    const auto response = HelperOneShot::serve(service, options.oneShotAction, *packet);
    if (!response)
        return 65;
    return writeAnswer(*response);
}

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
    if (!options->oneShotAction.isEmpty() || options->installOperation)
        return runOneShot(*options);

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
