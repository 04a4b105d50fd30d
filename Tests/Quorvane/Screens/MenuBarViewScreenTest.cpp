/*
 * Loads the menu bar view from the QML resources and checks the quit button's caption, first as
 * loaded and then after language changes made through the shared settings. Both tests also require
 * that no QML warnings were collected.
 */
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "Settings.h"
#include "Text.h"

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

TEST(MenuBarViewScreenTest, LanguageSwitchRedrawsTextsAtOnce)
{
    registerQmlTypes();
    test::QmlLoadChecker checker;
    ASSERT_TRUE(checker.load(QStringLiteral("qrc:/zelvix/qml/MenuBarView.qml")));
    QObject* quit = checker.find(QStringLiteral("quitButton"));
    ASSERT_NE(quit, nullptr);

    // Literal texts come first because the later loop compares with t(), which would agree with
    // the button even if the language never changed.
    const std::pair<AppLanguage, const char*> expected[] = {
        {AppLanguage::polish, "Zakończ Zelvix"},
        {AppLanguage::english, "Quit Zelvix"},
    };
    for (const auto& [language, text] : expected) {
        Settings::shared().setLanguage(language);
        // Read straight after setLanguage() with no event loop turn between, so the caption has to
        // change within that call.
        EXPECT_EQ(quit->property("text").toString(), QString::fromUtf8(text));
    }
    for (AppLanguage language : AppLanguages::allCases) {
        Settings::shared().setLanguage(language);
        EXPECT_EQ(quit->property("text").toString(), t(LocalizedKey::quitApp));
    }
    Settings::shared().setLanguage(AppLanguage::english);
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join(QLatin1Char('\n')).toStdString();
}
