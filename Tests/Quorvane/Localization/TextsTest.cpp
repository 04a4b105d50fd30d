/*
 * Checks the text table that QML reads through the Texts object, using a real QML engine and
 * settings private to each test. A language set on those settings must reach the table's
 * properties, the script expressions and the live bindings. One TextTable object serves every
 * language, so pointers and bindings to it stay good across a change. Scripts can read the texts
 * but not change them.
 */
#include "texts/Localization.h"
#include "preferences/Settings.h"
#include "Texts.h"
#include "UserDefaults.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

class TextsTest : public ::testing::Test
{
protected:
    void SetUp() override { m_engine.rootContext()->setContextProperty(QStringLiteral("Texts"), &m_texts); }

    // Runs a script in the root context, where SetUp has published Texts. A script that fails
    // throws no C++ exception, so callers must judge by the value or by a later read.
    QVariant evaluate(const QString& script)
    {
        QQmlExpression expression(m_engine.rootContext(), nullptr, script);
        return expression.evaluate();
    }

    // The order of these members matters: each is built from the one before it, down to m_texts.
    // The engine comes last and is destroyed first, so QML never outlives the object it reads.
    QTemporaryDir m_folder;
    platform::UserDefaults m_defaults{QStringLiteral("com.zelvix.app"), m_folder.filePath(QStringLiteral("d.plist"))};
    Settings m_settings{m_defaults};
    Texts m_texts{m_settings};
    QQmlEngine m_engine;
};

} // namespace

// Every key reads its text in the chosen language, with the English fallback, by name and
// by a computed name, and the one published table is refilled rather than replaced.
TEST_F(TextsTest, EveryKeyReadsItsTextInTheChosenLanguage)
{
    TextTable* table = m_texts.text();
    const QMetaObject* meta = table->metaObject();
    for (AppLanguage language : AppLanguages::allCases) {
        m_settings.setLanguage(language);
        EXPECT_EQ(m_texts.text(), table);
        // Counting from propertyOffset() leaves out inherited properties such as objectName.
        EXPECT_EQ(meta->propertyCount() - meta->propertyOffset(), LocalizedKeys::count);
        for (int i = 0; i < LocalizedKeys::count; ++i) {
            const auto key = LocalizedKeys::at(i);
            ASSERT_EQ(table->property(LocalizedKeys::rawValue(key).toLatin1().constData()).toString(),
                      Localization::text(key, language))
                << LocalizedKeys::rawValue(key).toStdString();
        }
    }
    m_settings.setLanguage(AppLanguage::spanish);
    EXPECT_EQ(evaluate(QStringLiteral("Texts.text.guardTitle")).toString(), QStringLiteral("Zelvix Guard"));
    m_settings.setLanguage(AppLanguage::english);
    // The second script builds the property name at run time, so the lookup must also work for
    // names that are not written out in the script.
    EXPECT_EQ(evaluate(QStringLiteral("Texts.text.quitApp")), evaluate(QStringLiteral("Texts.text['quit' + 'App']")));
    EXPECT_TRUE(evaluate(QStringLiteral("Texts.text.noSuchKey === undefined")).toBool());
}

TEST_F(TextsTest, BindingsRedrawWhenTheLanguageChanges)
{
    QQmlComponent component(&m_engine);
    component.setData("import QtQml\nQtObject { property string title: Texts.text.quitApp; "
                      "property string code: Texts.language }",
                      QUrl());
    // Created once and kept across both language changes, so the title can only change if its
    // binding is evaluated again.
    std::unique_ptr<QObject> object(component.create());
    ASSERT_NE(object, nullptr) << component.errorString().toStdString();
    m_settings.setLanguage(AppLanguage::english);
    const QString english = object->property("title").toString();
    m_settings.setLanguage(AppLanguage::polish);
    EXPECT_EQ(object->property("title").toString(), Localization::text("quitApp"_key, AppLanguage::polish));
    EXPECT_NE(object->property("title").toString(), english);
    EXPECT_EQ(object->property("code").toString(), QStringLiteral("pl"));
}

TEST_F(TextsTest, QmlCannotOverwriteAText)
{
    m_settings.setLanguage(AppLanguage::english);
    const QString before = evaluate(QStringLiteral("Texts.text.quitApp")).toString();
    // The result is ignored on purpose; what counts is that both the script and the C++ getter
    // still give the old text.
    evaluate(QStringLiteral("Texts.text.quitApp = 'changed'"));
    EXPECT_EQ(evaluate(QStringLiteral("Texts.text.quitApp")).toString(), before);
    EXPECT_EQ(m_texts.text()->quitApp(), before);
}
