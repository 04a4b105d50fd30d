#pragma once

#include <QLocale>
#include <QString>

#include <array>
#include <optional>

namespace zelvix {

/// The seven interface languages, in the order the language picker shows them.
enum class AppLanguage : unsigned char { english, polish, spanish, german, czech, russian, french };

namespace AppLanguages {
inline constexpr std::array<AppLanguage, 7> allCases = {
    AppLanguage::english, AppLanguage::polish,  AppLanguage::spanish, AppLanguage::german,
    AppLanguage::czech,   AppLanguage::russian, AppLanguage::french,
};

/// The two-letter code stored in the settings ("en", "pl", ...); also the language's id.
QString rawValue(AppLanguage language);
/// The language whose code equals `raw` exactly (case-sensitive), or nothing.
std::optional<AppLanguage> fromRawValue(const QString& raw);
/// The language's own name ("Polski"), whatever the interface language.
QString displayName(AppLanguage language);
/// The locale dates and numbers take in that language (Poland's for Polish, the United States'
/// for English).
QLocale locale(AppLanguage language);
} // namespace AppLanguages

} // namespace zelvix
