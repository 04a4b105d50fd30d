#include "TestEnvironment.h"
#include "WorkThreadPool.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    zelvix::test::isolateUserFolders();
    zelvix::test::keepNetworkOnLoopback();
    zelvix::test::loadCryptoLibrary();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // Pool threads that used OpenSSL must end while it is still set up: one ending after its
    // exit-time clean-up leaves its per-thread error state behind, which the leak checker reports.
    zelvix::platform::workThreadPool().waitForDone();
    QThreadPool::globalInstance()->waitForDone();
    return result;
}
