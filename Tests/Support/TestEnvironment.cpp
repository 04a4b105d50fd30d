#include "TestEnvironment.h"
#include "TestLocations.h"

#include <QDir>

#include <openssl/crypto.h>

namespace zelvix::test {
namespace {

QTemporaryDir& userRoot()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/zelvix-test-XXXXXX"));
    return dir;
}

} // namespace

void isolateUserFolders()
{
    const QString root = userRoot().path();
    for (const char* name : {"config", "data", "cache"})
        QDir(root).mkpath(QString::fromLatin1(name));
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CACHE_HOME", (root + QStringLiteral("/cache")).toUtf8());
}

void loadCryptoLibrary()
{
    // No clean-up at exit: a thread of Qt's (network, pool) that ends after it would leave its
    // per-thread error state unfreed, which the leak checker reports at random.
    OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CONFIG | OPENSSL_INIT_NO_ATEXIT, nullptr);
}

void keepNetworkOnLoopback()
{
    qputenv("ZELVIX_NETWORK_LOOPBACK_ONLY", "1");
}

QString configHome()
{
    return userRoot().path() + QStringLiteral("/config");
}

QString fixturePath(const QString& relative)
{
    return QStringLiteral(ZELVIX_FIXTURES_DIR "/") + relative;
}

} // namespace zelvix::test
