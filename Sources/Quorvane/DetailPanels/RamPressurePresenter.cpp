#include "RamPressurePresenter.h"

#include "texts/ByteSizes.h"
#include "PolishPlural.h"
#include "texts/Text.h"
#include "design/Tint.h"
#include "TintColor.h"

#include <algorithm>
#include <limits>

namespace zelvix::RamPressurePresenter {
namespace {

QString symbol(ProcessMemoryCategory category)
{
    switch (category) {
    case ProcessMemoryCategory::userApps: return QStringLiteral("app.badge.checkmark");
    case ProcessMemoryCategory::developerAndAI: return QStringLiteral("cpu.fill");
    case ProcessMemoryCategory::systemCore: return QStringLiteral("lock.shield.fill");
    case ProcessMemoryCategory::backgroundDaemons: return QStringLiteral("gearshape.2.fill");
    }
    return {};
}

QColor color(ProcessMemoryCategory category)
{
    switch (category) {
    case ProcessMemoryCategory::userApps: return QColor::fromRgbF(0.36f, 0.87f, 0.72f);
    case ProcessMemoryCategory::developerAndAI: return Tints::color(Tint::accent);
    case ProcessMemoryCategory::systemCore: return QColor::fromRgbF(0.98f, 0.42f, 0.45f);
    case ProcessMemoryCategory::backgroundDaemons: return Tints::color(Tint::orange);
    }
    return Tints::color(Tint::secondary);
}

} // namespace

QColor scoreColor(int score)
{
    if (score >= 76)
        return Tints::color(Tint::red);
    if (score >= 46)
        return Tints::color(Tint::orange);
    return Tints::color(Tint::green);
}

QString scoreText(int score)
{
    return QString::number(score) + QStringLiteral("/100");
}

QList<RamPressureRow> rows(const RamPressureDiagnostics& diagnostics)
{
    QList<RamPressureRow> result;
    const auto& usages = diagnostics.categorizedUsages;
    for (const CategorizedMemoryUsage& usage : usages) {
        const auto total =
            std::int64_t(std::min<std::uint64_t>(usage.totalBytes, std::numeric_limits<std::int64_t>::max()));
        result.append({ProcessMemoryCategories::title(usage.category), symbol(usage.category),
                       color(usage.category), usage.category == ProcessMemoryCategory::developerAndAI,
                       platform::PolishPlural::counted(usage.processCount, t("ramPressureProcessOne"_key),
                                                       t("ramPressureProcessFew"_key),
                                                       t("ramPressureProcessMany"_key)),
                       ByteSizes::text(total, platform::ByteCountStyle::memory),
                       usage.category != usages.back().category});
    }
    return result;
}

std::optional<QString> advice(const RamPressureDiagnostics& diagnostics)
{
    if (diagnostics.recommendations.isEmpty())
        return std::nullopt;
    return diagnostics.recommendations.first();
}

} // namespace zelvix::RamPressurePresenter
