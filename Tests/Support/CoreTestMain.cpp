#include "TestEnvironment.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    zelvix::test::isolateUserFolders();
    zelvix::test::keepNetworkOnLoopback();
    zelvix::test::loadCryptoLibrary();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
