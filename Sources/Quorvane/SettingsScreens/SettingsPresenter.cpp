#include "SettingsPresenter.h"

#include "texts/TextFormatter.h"


#include <algorithm>
#include <cmath>

namespace zelvix {

QString SettingsPresenter::thresholdLabel(const QString& text, double value)
{
    std::int64_t whole = 0;
    if (std::isfinite(value)) {
        constexpr double limit = 9.0e18;
        whole = std::int64_t(std::trunc(std::clamp(value, -limit, limit)));
    }
    return TextFormatter::format(text, {whole});
}

double SettingsPresenter::steppedValue(double value, double from, double to, double step)
{
    if (!std::isfinite(value))
        return from;
    const double clamped = std::clamp(value, from, to);
    if (step <= 0)
        return clamped;
    const double steps = std::round((clamped - from) / step);
    return std::min(from + steps * step, to);
}

QList<LanguageEntry> SettingsPresenter::languageEntries()
{
    QList<LanguageEntry> entries;
    for (const AppLanguage language : AppLanguages::allCases)
        entries.append({AppLanguages::rawValue(language), AppLanguages::displayName(language)});
    return entries;
}

int SettingsPresenter::languageIndex(AppLanguage language)
{
    const auto& all = AppLanguages::allCases;
    return int(std::find(all.begin(), all.end(), language) - all.begin());
}

} // namespace zelvix
