#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "preferences/Settings.h"
#include "texts/Text.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace zelvix;

TEST(MenuBarViewScreenTest, LoadsWithoutWarningsAndShowsQuit)
{
    registerQmlTypes();
    test::QmlLoadChecker checker;
    ASSERT_TRUE(checker.load(QStringLiteral("qrc:/zelvix/qml/MenuBarView.qml")));
    EXPECT_NE(checker.find(QStringLiteral("quitButton")), nullptr);
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join(QLatin1Char('\n')).toStdString();
}

TEST(MenuBarViewScreenTest, LanguageSwitchRedrawsTextsAtOnce)
{
    registerQmlTypes();
    test::QmlLoadChecker checker;
    ASSERT_TRUE(checker.load(QStringLiteral("qrc:/zelvix/qml/MenuBarView.qml")));
    QObject* toggle = checker.find(QStringLiteral("detailsToggleTitle"));
    ASSERT_NE(toggle, nullptr);

    const std::pair<AppLanguage, const char*> expected[] = {
        {AppLanguage::polish, "Pokaż szczegóły"},
        {AppLanguage::english, "Show details"},
    };
    for (const auto& [language, text] : expected) {
        Settings::shared().setLanguage(language);
        EXPECT_EQ(toggle->property("text").toString(), QString::fromUtf8(text));
    }
    for (AppLanguage language : AppLanguages::allCases) {
        Settings::shared().setLanguage(language);
        EXPECT_EQ(toggle->property("text").toString(), t("showDetails"_key));
    }
    Settings::shared().setLanguage(AppLanguage::english);
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join(QLatin1Char('\n')).toStdString();
}
