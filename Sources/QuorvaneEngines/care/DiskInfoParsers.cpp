/*
 * Turns the text a disk tool prints into a SMART verdict and a disk description, and offers the
 * check functions the rest of the program calls. The parsers take optional bytes, decode them as
 * strict UTF-8 and look for known line labels; output that is absent or undecodable ends as "no
 * data" or an empty record. The check functions parse nothing themselves: they ask a source, the
 * system's own unless one is passed in, and a source may in turn call these parsers.
 */
#include "care/DiskBenchmarkService.h"

#include "care/DiskInfoSource.h"

#include <QStringDecoder>
#include <QStringList>

namespace zelvix::DiskBenchmarkService {
namespace {

// Absent output and bytes that are not valid UTF-8 both come back as absent, so the callers have a
// single failure to handle.
std::optional<QString> decoded(const std::optional<QByteArray>& output)
{
    if (!output)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(*output);
    // The error flag is only meaningful once the decoding above has been carried out into `text`,
    // so this check must stay after it.
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Strips only spaces and tabs from both ends, and text made up of nothing else becomes empty
// because `begin` then meets `end`.
QString trimmedOfSpacesAndTabs(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

SmartStatus smartStatusOf(const std::optional<QByteArray>& output)
{
    // Without a readable verdict nothing was checked, so nothing is claimed.
    const std::optional<QString> text = decoded(output);
    if (!text)
        return SmartStatus::noData();
    const QStringList lines = text->split(QLatin1Char('\n'));
    // The first line with the label decides and later ones are not read. The label may stand
    // anywhere in the line, so indentation does no harm.
    for (const QString& line : lines) {
        if (!line.contains(QLatin1String("SMART Status:")))
            continue;
        const QStringList pieces = line.split(QLatin1Char(':'));
        // Takes what lies between the first and second colon: "   SMART Status:   Verified" gives
        // "   Verified", which the verdict function trims.
        return smartVerdictOf(pieces.value(1));
    }
    return SmartStatus::noData();
}

// Also used for the verdict the Linux source obtains, so both sources classify alike. The test
// ignores case, while any other verdict keeps its original spelling.
SmartStatus smartVerdictOf(const QString& verdict)
{
    const QString value = verdict.trimmed();
    if (value.toLower().contains(QLatin1String("verified")))
        return SmartStatus::verified();
    return SmartStatus::reported(value);
}

DiskHardwareInfo hardwareInfoOf(const std::optional<QByteArray>& output)
{
    // What the system did not say stays unknown: no disk or file system is made up.
    const std::optional<QString> text = decoded(output);
    if (!text)
        return {};
    std::optional<QString> volumeName;
    std::optional<QString> protocol;
    std::optional<QString> personality;
    std::optional<QString> solidState;
    const QLatin1String volumeKey("Volume Name:");
    const QLatin1String solidStateKey("Solid State:");
    const QLatin1String protocolKey("Protocol:");
    const QLatin1String personalityKey("File System Personality:");
    // Each label must open the trimmed line, and a later line with the same label replaces the
    // earlier value. "   Protocol:   PCI-Express" becomes "PCI-Express" here and the kind
    // "PCI-Express SSD" below.
    for (const QString& raw : text->split(QLatin1Char('\n'))) {
        QString line = trimmedOfSpacesAndTabs(raw);
        if (line.startsWith(volumeKey))
            volumeName = trimmedOfSpacesAndTabs(line.remove(volumeKey));
        else if (line.startsWith(protocolKey))
            protocol = trimmedOfSpacesAndTabs(line.remove(protocolKey));
        else if (line.startsWith(personalityKey))
            personality = trimmedOfSpacesAndTabs(line.remove(personalityKey));
        else if (line.startsWith(solidStateKey))
            solidState = trimmedOfSpacesAndTabs(line.remove(solidStateKey));
    }
    DiskHardwareInfo info;
    // A label with nothing after it counts as not stated, so no screen gets an empty name to show.
    const auto stated = [](const std::optional<QString>& value) {
        return value && !value->isEmpty() ? value : std::nullopt;
    };
    info.facts.label = stated(volumeName);
    info.facts.transport = stated(protocol);
    info.facts.fileSystemType = stated(personality);
    // Only these two exact words set the flag, and with its sense reversed: "Yes" for solid state
    // means not rotational. Anything else leaves it as it was.
    if (solidState == QLatin1String("Yes") || solidState == QLatin1String("No"))
        info.facts.rotational = *solidState == QLatin1String("No");
    // The Mac's own naming: every disk it describes so is solid-state.
    info.diskName = info.facts.label;
    if (info.facts.transport)
        info.diskKind = *info.facts.transport + QStringLiteral(" SSD");
    info.fileSystem = info.facts.fileSystemType;
    return info;
}

SmartStatus checkSMARTStatus()
{
    return checkSMARTStatus(DiskInfoSource::system());
}

SmartStatus checkSMARTStatus(DiskInfoSource& source)
{
    return source.smartStatus();
}

DiskHardwareInfo checkDiskHardwareInfo()
{
    return checkDiskHardwareInfo(DiskInfoSource::system());
}

DiskHardwareInfo checkDiskHardwareInfo(DiskInfoSource& source)
{
    return source.hardwareInfo();
}

} // namespace zelvix::DiskBenchmarkService
