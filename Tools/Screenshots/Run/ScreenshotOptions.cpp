#include "ScreenshotOptions.h"

namespace zelvix {
namespace {

const QString kScreenshots = QStringLiteral("--screenshots");
const QString kLanguages = QStringLiteral("--languages");
const QString kAllStates = QStringLiteral("--all-states");
const QString kLive = QStringLiteral("--live");
const QString kLayoutCheck = QStringLiteral("--layout-check");

ScreenshotArguments failure(const QString& error)
{
    return {std::nullopt, error};
}

QString knownCodes()
{
    QStringList codes;
    for (AppLanguage language : AppLanguages::allCases)
        codes << AppLanguages::rawValue(language);
    return codes.join(QStringLiteral(", "));
}

} // namespace

QList<AppLanguage> ScreenshotOptions::languagesFor(ScreenshotCoverage coverage) const
{
    if (coverage == ScreenshotCoverage::everyLanguage || allStates)
        return languages;
    QList<AppLanguage> chosen;
    for (AppLanguage language : languages)
        if (language == AppLanguage::english || language == AppLanguage::polish)
            chosen << language;
    return chosen;
}

ScreenshotArguments ScreenshotArguments::parse(const QStringList& arguments)
{
    ScreenshotOptions options;
    bool wanted = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == kAllStates) {
            options.allStates = true;
            continue;
        }
        if (argument == kLive) {
            options.live = true;
            continue;
        }
        if (argument == kLayoutCheck) {
            options.failOnLayoutFaults = true;
            continue;
        }
        if (argument != kScreenshots && argument != kLanguages)
            continue;
        if (i + 1 >= arguments.size())
            return failure(argument + QStringLiteral(" needs a value"));
        const QString value = arguments.at(++i);
        if (argument == kScreenshots) {
            options.directory = value;
            wanted = true;
            continue;
        }
        QList<AppLanguage> asked;
        if (value == QStringLiteral("all")) {
            asked = {AppLanguages::allCases.begin(), AppLanguages::allCases.end()};
        } else {
            for (const QString& code : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const auto language = AppLanguages::fromRawValue(code.trimmed());
                if (!language)
                    return failure(
                        QStringLiteral("Unknown language \"%1\" in --languages: use all or codes of %2")
                            .arg(code.trimmed(), knownCodes()));
                asked << *language;
            }
        }
        if (asked.isEmpty())
            return failure(
                QStringLiteral("--languages names no language: use all or codes of %1").arg(knownCodes()));
        options.languages.clear();
        for (AppLanguage language : AppLanguages::allCases)
            if (asked.contains(language))
                options.languages << language;
    }
    if (!wanted)
        return {};
    return {options, QString()};
}

} // namespace zelvix
