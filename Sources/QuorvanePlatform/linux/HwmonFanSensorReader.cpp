#include "HwmonFanSensorReader.h"

#include "KernelFiles.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace zelvix::platform {

namespace {

/// The names matching `pattern` (one number captured), in the numbers' order.
QStringList numbered(const QDir& dir, const QRegularExpression& pattern, QDir::Filters filters)
{
    QList<std::pair<int, QString>> found;
    for (const QString& name : dir.entryList(filters)) {
        const auto match = pattern.match(name);
        if (match.hasMatch())
            found.append({match.captured(1).toInt(), name});
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList names;
    for (const auto& [number, name] : found)
        names.append(name);
    return names;
}

} // namespace

HwmonFanSensorReader::HwmonFanSensorReader(HostPaths paths) : m_paths(std::move(paths)) {}

FanSensorReader& FanSensorReader::system()
{
    static HwmonFanSensorReader reader;
    return reader;
}

std::optional<std::vector<FanSpeed>> HwmonFanSensorReader::fanSpeeds()
{
    const QDir hwmon(m_paths.map(QStringLiteral("/sys/class/hwmon")));
    if (!hwmon.exists())
        return std::nullopt;
    static const QRegularExpression chipPattern(QStringLiteral("^hwmon([0-9]+)$"));
    static const QRegularExpression fanPattern(QStringLiteral("^fan([0-9]+)_input$"));
    std::vector<FanSpeed> fans;
    for (const QString& chip : numbered(hwmon, chipPattern, QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        const QDir folder(hwmon.filePath(chip));
        for (const QString& input : numbered(folder, fanPattern, QDir::Files | QDir::System)) {
            const auto rpm = KernelFiles::readInteger(folder.filePath(input));
            if (!rpm || *rpm < 0)
                continue;
            fans.push_back(FanSpeed{chip + QLatin1Char('/') + input.chopped(int(sizeof "_input") - 1),
                                    int(std::min<qint64>(*rpm, 1000000000))});
        }
    }
    return fans;
}

} // namespace zelvix::platform
