// Checks that the English table, the base every other language falls back to, reads in
// English: no Polish letter and none of a few everyday Polish words that no English text uses.

#include "texts/Localization.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace zelvix;

namespace {

// Frequent Polish words that need no Polish letter, matched as whole words in any case.
const QStringList polishWords = {
    QStringLiteral("nie"),        QStringLiteral("jest"),      QStringLiteral("brak"),
    QStringLiteral("oraz"),       QStringLiteral("lub"),       QStringLiteral("dla"),
    QStringLiteral("przez"),      QStringLiteral("aby"),       QStringLiteral("tylko"),
    QStringLiteral("gdy"),        QStringLiteral("plik"),      QStringLiteral("pliki"),
    QStringLiteral("dysku"),      QStringLiteral("aplikacji"), QStringLiteral("kosza"),
    QStringLiteral("wszystkie"),  QStringLiteral("wykryto"),   QStringLiteral("znaleziono"),
    QStringLiteral("skanowanie"), QStringLiteral("ponownie"),
};

// The first Polish letter or listed Polish word in the text, if any.
std::optional<QString> polishIn(const QString& text)
{
    static const QString polishLetters = QString::fromUtf8("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    for (const QChar c : text) {
        if (polishLetters.contains(c))
            return QString(c);
    }
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool letter = i < text.size() && text[i].isLetter();
        if (letter && start < 0)
            start = i;
        if (!letter && start >= 0) {
            const QString word = text.mid(start, i - start);
            if (polishWords.contains(word, Qt::CaseInsensitive))
                return word;
            start = -1;
        }
    }
    return std::nullopt;
}

} // namespace

TEST(EnglishTableTest, FindsPolishLettersAndWholePolishWords)
{
    const struct
    {
        const char* text;
        std::optional<QString> found;
    } cases[] = {
        {"Wyczyść DNS", QString::fromUtf8("ś")},
        {"Brak danych Wi-Fi", QStringLiteral("Brak")},
        {"Usuwanie: nie", QStringLiteral("nie")},
        {"Do you want to move 'a.bin' (2.5 MB) to Trash?", std::nullopt},
        {"The niece's lubricant, Nielsen", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(polishIn(QString::fromUtf8(c.text)), c.found) << c.text;
}

TEST(EnglishTableTest, HoldsNoPolish)
{
    for (const auto& entry : Localization::rawEntries(AppLanguage::english)) {
        if (const auto found = polishIn(entry.text)) {
            ADD_FAILURE() << entry.key.toStdString() << ": \"" << found->toStdString() << "\" in \""
                          << entry.text.toStdString() << "\"";
        }
    }
}
