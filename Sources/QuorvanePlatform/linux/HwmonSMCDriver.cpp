#include "HwmonSMCDriver.h"

#include "KernelFiles.h"

#include <QDir>
#include <QMutexLocker>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>

namespace zelvix::platform {

namespace {

QStringList sortedNumbered(const QDir& dir, const QRegularExpression& pattern, QDir::Filters filters)
{
    QList<QPair<int, QString>> found;
    for (const QString& name : dir.entryList(filters)) {
        const auto m = pattern.match(name);
        if (m.hasMatch())
            found.append({m.captured(1).toInt(), name});
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList names;
    for (const auto& f : found)
        names.append(dir.filePath(f.second));
    return names;
}

} // namespace

HwmonSMCDriver::HwmonSMCDriver(HostPaths paths) : m_paths(std::move(paths)) {}

SMCDriver& SMCDriver::system()
{
    static HwmonSMCDriver driver;
    return driver;
}

std::optional<std::uint32_t> HwmonSMCDriver::open()
{
    QDir hwmon(m_paths.map(QStringLiteral("/sys/class/hwmon")));
    if (!hwmon.exists())
        return std::nullopt;
    static const QRegularExpression chipPattern(QStringLiteral("^hwmon([0-9]+)$"));
    static const QRegularExpression fanPattern(QStringLiteral("^fan([0-9]+)_input$"));
    QStringList fans;
    for (const QString& chip :
         sortedNumbered(hwmon, chipPattern, QDir::Dirs | QDir::NoDotAndDotDot | QDir::System))
        fans += sortedNumbered(QDir(chip), fanPattern, QDir::Files | QDir::System);

    QMutexLocker lock(&m_mutex);
    const std::uint32_t connection = m_nextConnection++;
    m_connections.insert(connection, fans);
    return connection;
}

void HwmonSMCDriver::close(std::uint32_t connection)
{
    QMutexLocker lock(&m_mutex);
    m_connections.remove(connection);
}

std::optional<std::pair<std::uint32_t, QByteArray>> HwmonSMCDriver::valueOf(const QStringList& fans,
                                                                            std::uint32_t key) const
{
    if (key == fourCharCode("FNum")) {
        const auto count = std::uint32_t(fans.size());
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = char((count >> (24 - 8 * i)) & 0xff);
        return std::make_pair(fourCharCode("ui32"), bytes);
    }
    // "F<i>Ac": 'F', one decimal digit or two, "Ac".
    const char c[4] = {char(key >> 24), char(key >> 16), char(key >> 8), char(key)};
    if (c[0] != 'F' || c[2] != 'A' || c[3] != 'c' || c[1] < '0' || c[1] > '9')
        return std::nullopt;
    const int index = c[1] - '0';
    if (index >= fans.size())
        return std::nullopt;
    const auto rpm = KernelFiles::readInteger(fans[index]);
    if (!rpm)
        return std::nullopt;
    const float value = float(*rpm);
    QByteArray bytes(4, '\0');
    std::memcpy(bytes.data(), &value, 4);
    return std::make_pair(fourCharCode("flt "), bytes);
}

bool HwmonSMCDriver::call(std::uint32_t connection, std::uint32_t selector, const SMCKeyData& input,
                          SMCKeyData& output)
{
    QStringList fans;
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_connections.constFind(connection);
        if (it == m_connections.constEnd())
            return false;
        fans = *it;
    }
    if (selector != input.data8)
        return false;
    output = SMCKeyData{};
    output.key = input.key;
    const auto value = valueOf(fans, input.key);
    if (input.data8 == SMCKeyData::readKeyInfo) {
        if (value) {
            output.keyInfo.dataSize = std::uint32_t(value->second.size());
            output.keyInfo.dataType = value->first;
        }
        return true;
    }
    if (input.data8 == SMCKeyData::readBytes) {
        if (!value) {
            output.result = 132; // key not found
            return true;
        }
        output.keyInfo = input.keyInfo;
        std::memcpy(output.bytes.data(), value->second.constData(),
                    std::min<std::size_t>(std::size_t(value->second.size()), output.bytes.size()));
        return true;
    }
    return false;
}

} // namespace zelvix::platform
