#include "QmlLoadChecker.h"
#include "QmlRegistration.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace zelvix;

TEST(MenuBarViewScreenTest, LoadsWithoutWarningsAndShowsQuit)
{
    registerQmlTypes();
    test::QmlLoadChecker checker;
    ASSERT_TRUE(checker.load(QStringLiteral("qrc:/zelvix/qml/MenuBarView.qml")));
    QObject* quit = checker.find(QStringLiteral("quitButton"));
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->property("text").toString(), QStringLiteral("Quit Zelvix"));
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join(QLatin1Char('\n')).toStdString();
}
