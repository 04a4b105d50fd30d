#include "GuiTestRunner.h"

#include "TestEnvironment.h"

#include <QApplication>

#include <gtest/gtest.h>

// Qt Quick, fontconfig and the scene graph keep caches they free only at exit, which the
// leak checker reports; screen tests check our screens, not Qt's caches.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace zelvix::test {

int runGuiTests(int argc, char** argv)
{
    isolateUserFolders();
    keepNetworkOnLoopback();
    loadCryptoLibrary();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

} // namespace zelvix::test
