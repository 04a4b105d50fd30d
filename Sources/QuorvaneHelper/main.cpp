#include "HelperProtocol.h"

#include <QCoreApplication>

// The privileged helper daemon. Its service loop arrives with the helper link;
// until then it only reports its protocol version when asked on the command line.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().contains(QStringLiteral("--version"))) {
        fputs(qPrintable(zelvix::HelperProtocolVersion::current + QLatin1Char('\n')), stdout);
        return 0;
    }
    return 0;
}
