#include "HeroSummaryPresenter.h"

#include "texts/ByteSizes.h"
#include "dashboard/CardTexts.h"
#include "texts/Localization.h"

#include <algorithm>
#include <limits>

namespace zelvix::HeroSummaryPresenter {
namespace {

const QString noValue = QStringLiteral("—");

} // namespace

std::array<QString, 3> labels(const QString& languageCode)
{
    const AppLanguage language = AppLanguages::fromRawValue(languageCode).value_or(AppLanguage::english);
    return {Localization::text("heroRamFree"_key, language),
            Localization::text("heroDiskFree"_key, language),
            Localization::text("heroCpuLoad"_key, language)};
}

Tint processorTint(const std::optional<CPUStats>& cpu)
{
    if (cpu && cpu->load > 0.85)
        return Tint::red;
    if (cpu && cpu->load > 0.6)
        return Tint::orange;
    return Tint::accent;
}

std::array<HeroFigure, 3> figures(const std::optional<MemoryStats>& memory, const std::optional<DiskStats>& disk,
                                  const std::optional<CPUStats>& cpu, const QString& languageCode)
{
    const std::array<QString, 3> names = labels(languageCode);
    std::array<HeroFigure, 3> result;

    HeroFigure& ram = result[0];
    ram.label = names[0];
    ram.icon = QStringLiteral("memorychip");
    ram.accent = Tint::accent;
    ram.value = noValue;
    if (memory) {
        const auto available = std::int64_t(
            std::min<std::uint64_t>(memory->availableBytes, std::numeric_limits<std::int64_t>::max()));
        ram.value = ByteSizes::text(available, platform::ByteCountStyle::memory);
        if (memory->totalBytes != 0)
            ram.progress = double(memory->availableBytes) / double(memory->totalBytes);
    }
    ram.subtitle = CardTexts::sharePercent(ram.progress);

    HeroFigure& drive = result[1];
    drive.label = names[1];
    drive.icon = QStringLiteral("internaldrive");
    drive.accent = Tint::diskHero;
    drive.value = noValue;
    if (disk) {
        drive.value = ByteSizes::text(disk->availableBytes, platform::ByteCountStyle::file);
        drive.progress = double(disk->availableBytes) / double(std::max<std::int64_t>(disk->totalBytes, 1));
    }
    drive.subtitle = CardTexts::sharePercent(drive.progress);

    HeroFigure& processor = result[2];
    processor.label = names[2];
    processor.icon = QStringLiteral("cpu");
    processor.accent = processorTint(cpu);
    processor.value = cpu ? CardTexts::sharePercent(cpu->load) : noValue;
    processor.progress = cpu ? cpu->load : 0;
    return result;
}

} // namespace zelvix::HeroSummaryPresenter
