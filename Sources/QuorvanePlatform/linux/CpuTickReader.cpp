#include "CpuTickReader.h"

#include "linux/KernelText.h"
#include "linux/KeptKernelFile.h"

#include <algorithm>
#include <string_view>

namespace zelvix::platform {
namespace {

// "cpu  107328 0 16963 633726 808 0 474 1039 0 0": user nice system idle iowait irq
// softirq steal guest guest_nice. Kernels before 2.6.11 stop after irq/softirq, so
// missing trailing columns count 0; fewer than the first four make the line unusable.
// `fields` is the line after its name.
std::optional<CpuTicks> parseTicks(std::string_view fields)
{
    constexpr int kRequired = 4;
    quint64 values[8] = {};
    int count = 0;
    for (std::string_view field = KernelText::takeField(fields); !field.empty() && count < 8;
         field = KernelText::takeField(fields)) {
        const auto value = KernelText::unsignedNumber(field);
        if (!value)
            return std::nullopt;
        values[count++] = *value;
    }
    if (count < kRequired)
        return std::nullopt;
    CpuTicks ticks;
    ticks.user = values[0];
    ticks.nice = values[1];
    ticks.system = values[2];
    ticks.idle = values[3];
    ticks.iowait = values[4];
    ticks.irq = values[5];
    ticks.softirq = values[6];
    ticks.steal = values[7];
    return ticks;
}

} // namespace

CpuTickReader::CpuTickReader(HostPaths paths)
    : m_stat(std::make_shared<const KeptKernelFile>(paths.map(QStringLiteral("/proc/stat"))))
{
}

std::optional<CpuTickSample> CpuTickReader::read() const
{
    const std::optional<QByteArray> content = m_stat->read();
    if (!content)
        return std::nullopt;

    std::optional<CpuTicks> totals;
    bool unusable = false;
    std::vector<CpuTicks> perCore;
    KernelText::forEachLine(std::string_view(content->constData(), std::size_t(content->size())),
                            [&](std::string_view line) {
                                if (unusable || !line.starts_with("cpu"))
                                    return;
                                const std::string_view name = KernelText::takeField(line);
                                if (name == "cpu") {
                                    totals = parseTicks(line);
                                    unusable = !totals;
                                } else if (name.size() > 3 &&
                                           std::all_of(name.begin() + 3, name.end(),
                                                       [](char c) { return c >= '0' && c <= '9'; })) {
                                    // Offline processors have no line, so the list holds the
                                    // online ones in order.
                                    if (const auto ticks = parseTicks(line))
                                        perCore.push_back(*ticks);
                                }
                            });
    if (unusable || !totals)
        return std::nullopt;
    return CpuTickSample{*totals, std::move(perCore)};
}

} // namespace zelvix::platform
