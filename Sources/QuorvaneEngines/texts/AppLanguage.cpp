/*
 * Maps each interface language to its stored code, its own name and its locale, and finds a
 * language again from its code. The mappings are switches without a default, so a compiler can
 * warn when a new enumerator lacks a case; the returns after them are reached only by a value
 * outside the enumerators. Nothing here keeps state.
 */
#include "texts/AppLanguage.h"

namespace zelvix::AppLanguages {

QString rawValue(AppLanguage language)
{
    // These codes also name the table files that Localization opens, so "pl" leads to "pl.tsv";
    // changing a code means renaming its file too.
    switch (language) {
    case AppLanguage::english: return QStringLiteral("en");
    case AppLanguage::polish: return QStringLiteral("pl");
    case AppLanguage::spanish: return QStringLiteral("es");
    case AppLanguage::german: return QStringLiteral("de");
    case AppLanguage::czech: return QStringLiteral("cs");
    case AppLanguage::russian: return QStringLiteral("ru");
    case AppLanguage::french: return QStringLiteral("fr");
    }
    return QStringLiteral("en");
}

std::optional<AppLanguage> fromRawValue(const QString& raw)
{
    // Searching through rawValue keeps both directions in step, but a language absent from
    // allCases would not be found. "pl" gives Polish, "PL" nothing.
    for (AppLanguage language : allCases)
        if (rawValue(language) == raw)
            return language;
    return std::nullopt;
}

QString displayName(AppLanguage language)
{
    switch (language) {
    case AppLanguage::english: return QStringLiteral("English");
    case AppLanguage::polish: return QStringLiteral("Polski");
    case AppLanguage::spanish: return QStringLiteral("Español");
    case AppLanguage::german: return QStringLiteral("Deutsch");
    case AppLanguage::czech: return QStringLiteral("Čeština");
    case AppLanguage::russian: return QStringLiteral("Русский");
    case AppLanguage::french: return QStringLiteral("Français");
    }
    return QString();
}

QLocale locale(AppLanguage language)
{
    switch (language) {
    case AppLanguage::english: return QLocale(QLocale::English, QLocale::UnitedStates);
    case AppLanguage::polish: return QLocale(QLocale::Polish, QLocale::Poland);
    case AppLanguage::spanish: return QLocale(QLocale::Spanish, QLocale::Spain);
    case AppLanguage::german: return QLocale(QLocale::German, QLocale::Germany);
    case AppLanguage::czech: return QLocale(QLocale::Czech, QLocale::CzechRepublic);
    case AppLanguage::russian: return QLocale(QLocale::Russian, QLocale::Russia);
    case AppLanguage::french: return QLocale(QLocale::French, QLocale::France);
    }
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

} // namespace zelvix::AppLanguages
