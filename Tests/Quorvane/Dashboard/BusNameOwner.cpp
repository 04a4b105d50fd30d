// A small program for the tests: it connects to the bus at the given address, takes the
// given well-known name, prints "ready" and then serves the bus until it is ended.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: %s ADDRESS NAME\n", argv[0]);
        return 64;
    }
    QDBusConnection bus = QDBusConnection::connectToBus(args.at(1), QStringLiteral("owner"));
    if (!bus.isConnected() || !bus.registerService(args.at(2))) {
        std::fprintf(stderr, "cannot own %s\n", qPrintable(args.at(2)));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
