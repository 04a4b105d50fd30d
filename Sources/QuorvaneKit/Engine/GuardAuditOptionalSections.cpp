// The sections an audit report has only when their audit ran: hardening, library injection,
// configuration profiles, network integrity, camera and microphone, and the baseline.

#include "GuardAuditSections_p.h"

#include "MarkdownText.h"

namespace zelvix::GuardAuditSections {

namespace {

using MarkdownText::boldCell;
using MarkdownText::cell;
using MarkdownText::code;
using T = GuardAuditText;

QString bold(const QString& text)
{
    return QLatin1String("**") + text + QLatin1String("**");
}

QString detected(const GuardAuditWording& w, bool flag)
{
    return w(flag ? T::detected : T::none);
}

QString deviceList(const GuardAuditWording& w, const QStringList& devices)
{
    return devices.isEmpty() ? w(T::none) : MarkdownText::oneLine(devices.join(QLatin1String(", ")));
}

// An entry's changes, each worded, joined as the kit joins them.
QString changesWorded(const GuardAuditWording& w, const QList<GuardSentence>& changes)
{
    QStringList worded;
    for (const GuardSentence& change : changes)
        worded << w.sentence(change);
    return worded.join(QLatin1String("; "));
}

QString entryLocation(const PersistenceScanItem& item)
{
    if (item.executableURL)
        return urlPath(*item.executableURL);
    if (item.configurationURL)
        return urlPath(*item.configurationURL);
    return QStringLiteral("-");
}

} // namespace

void writeHardening(ReportLines& out, const HardeningAuditReport& report)
{
    const GuardAuditWording& w = out.words();
    out.section(w(T::hardeningHeading));
    out.hardBreak(w(T::hardeningScore, {count(report.score), MarkdownText::oneLine(report.grade)}));
    // The score weighs only the checks that ran; those that could not are counted apart.
    const qsizetype unavailable = report.unavailableCount();
    const QString passed =
        w(T::hardeningPassed, {count(report.passedCount()), count(report.items.size() - unavailable)});
    if (unavailable > 0) {
        out.hardBreak(passed);
        out.line(w(T::hardeningUnavailable, {count(unavailable)}));
    } else {
        out.line(passed);
    }
    out.blank();
    QList<QStringList> rows;
    for (const HardeningCheckItem& item : report.items) {
        const QString state = w(!item.isAvailable ? T::hardeningCheckUnavailable
                                : item.isPassed   ? T::hardeningCheckPassed
                                                  : T::hardeningCheckFailed);
        rows.append({boldCell(w.sentence(item.title)), cell(w.hardeningCategory(item.category)), state,
                     cell(w.sentence(item.recommendation))});
    }
    out.table(w(T::hardeningHeader), QStringLiteral("| :--- | :--- | :---: | :--- |"), rows);
}

void writeDylibAudit(ReportLines& out, const DylibAuditResult& result)
{
    const GuardAuditWording& w = out.words();
    out.section(w(T::librariesHeading));
    out.hardBreak(w(T::librariesScanned, {boldCount(result.totalLoadedDylibsScanned)}));
    out.line(w(T::librariesSuspicious, {boldCount(result.suspiciousCount)}));
    const QList<DylibAuditItem> suspicious = result.suspiciousItems();
    if (suspicious.isEmpty()) {
        out.line(w(T::noLibraryThreats));
        return;
    }
    QList<QStringList> rows;
    for (const DylibAuditItem& item : suspicious)
        rows.append({boldCell(w.libraryThreat(item.category)), cell(w.sentence(item.name)), code(item.dylibPath),
                     w.severity(item.severity)});
    out.table(w(T::librariesHeader), QStringLiteral("| :--- | :--- | :--- | :--- |"), rows);
}

void writeProfiles(ReportLines& out, const ConfigurationProfilesReport& report)
{
    const GuardAuditWording& w = out.words();
    out.section(w(T::profilesHeading));
    out.hardBreak(w(T::profilesCount, {boldCount(report.totalProfilesCount)}));
    out.hardBreak(w(T::profilesMDM, {bold(w(report.isMDMEnrolled ? T::yes : T::no))}));
    out.hardBreak(w(T::profilesRootCA, {bold(detected(w, report.hasRootCACertificates))}));
    out.hardBreak(w(T::profilesProxy, {bold(detected(w, report.hasForcedProxy))}));
    out.line(w(T::profilesDNS, {bold(detected(w, report.hasManagedDNS))}));
    if (report.suspiciousProfiles.isEmpty()) {
        out.line(w(T::noSuspiciousProfiles));
        return;
    }
    QList<QStringList> rows;
    for (const ConfigurationProfileItem& profile : report.suspiciousProfiles)
        rows.append({code(profile.profileIdentifier), boldCell(profile.profileName),
                     cell(profile.organization.value_or(w(T::unknownOrganization))), w.severity(profile.severity)});
    out.table(w(T::profilesHeader), QStringLiteral("| :--- | :--- | :--- | :--- |"), rows);
}

void writeNetworkIntegrity(ReportLines& out, const NetworkIntegrityReport& report)
{
    const GuardAuditWording& w = out.words();
    out.section(w(T::networkHeading));
    out.hardBreak(w(T::hostsFile, {bold(w(report.hostsFileClean ? T::hostsClean : T::hostsTampered))}));
    out.hardBreak(w(T::dnsServers, {bold(MarkdownText::oneLine(report.activeDNSServers.join(QLatin1String(", "))))}));
    out.line(w(T::arpSpoofing, {bold(w(report.isARPSpoofed ? T::arpAttack : T::noAnomalies))}));
    if (report.threats.isEmpty()) {
        out.line(w(T::networkIntact));
        return;
    }
    QList<QStringList> rows;
    for (const NetworkIntegrityThreat& threat : report.threats)
        rows.append({boldCell(w.sentence(threat.title)),
                     code(threat.targetDomainOrIP.value_or(QStringLiteral("N/A"))), w.severity(threat.severity),
                     cell(w.sentence(threat.details))});
    out.table(w(T::networkHeader), QStringLiteral("| :--- | :--- | :---: | :--- |"), rows);
}

void writeHardwareShield(ReportLines& out, const AuditHardwareShieldSummary& summary)
{
    const GuardAuditWording& w = out.words();
    out.section(w(T::hardwareHeading));
    out.hardBreak(w(T::cameras, {bold(deviceList(w, summary.connectedCameras))}));
    out.hardBreak(w(T::microphones, {bold(deviceList(w, summary.connectedMicrophones))}));
    out.line(w(T::hardwareAlerts, {boldCount(summary.activeAlerts.size())}));
    if (summary.activeAlerts.isEmpty()) {
        out.line(w(T::noHardwareAccess));
        return;
    }
    QList<QStringList> rows;
    for (const AuditHardwareShieldSummary::Alert& alert : summary.activeAlerts)
        // A device's own name stays as the system named it.
        rows.append({boldCell(alert.namedKind ? w.device(*alert.namedKind) : alert.deviceName),
                     code(alert.processName.value_or(w(T::unknown))),
                     alert.processPID ? count(*alert.processPID) : QStringLiteral("-"),
                     w.severity(alert.severity)});
    out.table(w(T::hardwareHeader), QStringLiteral("| :--- | :--- | :---: | :---: |"), rows);
}

void writeBaselineDiff(ReportLines& out, const BaselineDiffReport& report)
{
    const GuardAuditWording& w = out.words();
    out.section(w(T::baselineHeading));
    out.hardBreak(w(T::baselineDate, {bold(dateText(report.baselineDate))}));
    out.hardBreak(w(T::baselineItems, {boldCount(report.totalBaselineItemsCount)}));
    out.hardBreak(w(T::baselineCurrentItems, {boldCount(report.totalCurrentItemsCount)}));
    out.line(w(T::baselineStatus, {bold(w.baselineSummary(report))}));

    if (!report.addedItems.isEmpty()) {
        out.blank();
        out.line(w(T::baselineAddedHeading));
        for (const PersistenceScanItem& item : report.addedItems)
            out.line(QStringLiteral("- **+") + MarkdownText::oneLine(w.sentence(item.name)) +
                     QStringLiteral("** (") + w.category(item.category) + QStringLiteral("): ") +
                     code(entryLocation(item)));
    }
    if (report.addedItems.isEmpty() && report.modifiedItems.isEmpty() && report.removedItems.isEmpty()) {
        out.line(w(T::baselineNoChanges));
        return;
    }
    if (!report.modifiedItems.isEmpty()) {
        out.blank();
        out.line(w(T::baselineModifiedHeading));
        for (const BaselineModifiedItem& item : report.modifiedItems)
            out.line(QStringLiteral("- **~") + MarkdownText::oneLine(w.sentence(item.currentItem.name)) +
                     QStringLiteral("**: ") + MarkdownText::oneLine(changesWorded(w, item.changes)));
    }
    if (!report.removedItems.isEmpty()) {
        out.blank();
        out.line(w(T::baselineRemovedHeading));
        for (const PersistenceScanItem& item : report.removedItems)
            out.line(QStringLiteral("- **-") + MarkdownText::oneLine(w.sentence(item.name)) +
                     QStringLiteral("** (") + w.category(item.category) + QStringLiteral(")"));
    }
}

} // namespace zelvix::GuardAuditSections
