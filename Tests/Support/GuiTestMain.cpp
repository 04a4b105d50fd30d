#include "TestEnvironment.h"

#include <QApplication>

#include <gtest/gtest.h>

// Qt Quick, fontconfig and the scene graph keep caches they free only at exit, which the
// leak checker reports; screen tests check our screens, not Qt's caches.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

int main(int argc, char** argv)
{
    zelvix::test::isolateUserFolders();
    zelvix::test::keepNetworkOnLoopback();
    zelvix::test::loadCryptoLibrary();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
