#include "PsiMemoryPressureReader.h"

#include "KernelFiles.h"

#include <QList>

namespace zelvix::platform {

namespace {

std::optional<double> average10(const QByteArray& content, const QByteArray& kind)
{
    for (const QByteArray& line : content.split('\n')) {
        if (!line.startsWith(kind + ' '))
            continue;
        for (const QByteArray& field : line.split(' ')) {
            if (field.startsWith("avg10=")) {
                bool ok = false;
                const double value = field.mid(6).toDouble(&ok);
                if (ok)
                    return value;
            }
        }
    }
    return std::nullopt;
}

} // namespace

PsiMemoryPressureReader::PsiMemoryPressureReader(HostPaths paths) : m_paths(std::move(paths)) {}

MemoryPressureReader& MemoryPressureReader::system()
{
    static PsiMemoryPressureReader reader;
    return reader;
}

std::optional<int> PsiMemoryPressureReader::levelFromContent(const QByteArray& content)
{
    const auto some = average10(content, "some");
    if (!some)
        return std::nullopt;
    const double full = average10(content, "full").value_or(0.0);
    if (full >= criticalFull || *some >= criticalSome)
        return critical;
    if (full >= warningFull || *some >= warningSome)
        return warning;
    return normal;
}

std::optional<int> PsiMemoryPressureReader::pressureLevel()
{
    const auto content = KernelFiles::read(m_paths.map(QStringLiteral("/proc/pressure/memory")));
    if (!content)
        return std::nullopt;
    return levelFromContent(*content);
}

} // namespace zelvix::platform
