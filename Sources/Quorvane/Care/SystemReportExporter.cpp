#include "SystemReportExporter.h"

#include "shared/BackgroundWork.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QThreadPool>

namespace zelvix::SystemReportExporter {
namespace {

/// The reports' own thread: a report waits for the network diagnosis, which runs on the
/// shared pool, so it must not hold one of that pool's threads while it waits.
QThreadPool& reportPool()
{
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool();
        made->setMaxThreadCount(2);
        return made;
    }();
    return *pool;
}

} // namespace

QString gatherAndAssemble(const Sources& sources)
{
    SystemReportFacts facts;
    facts.hostName = sources.hostName();
    facts.operatingSystemVersion = sources.operatingSystemVersion();
    facts.processorCount = sources.processorCount();
    facts.uptimeSeconds = sources.uptimeSeconds();
    facts.battery = sources.battery(sources.isLowPowerModeEnabled());
    QFuture<NetworkDoctorReport> diagnosis = sources.networkDiagnosis();
    diagnosis.waitForFinished();
    if (diagnosis.resultCount() > 0)
        facts.network = diagnosis.result();
    facts.smartStatus = sources.smartStatus();
    if (sources.rootDisk)
        facts.rootDisk = sources.rootDisk();
    facts.snapshots = sources.snapshots();
    facts.shield = sources.shieldStatus();
    facts.generatedAt = sources.now();
    return markdown(facts);
}

QFuture<QString> generateMarkdownReport()
{
    return generateMarkdownReport(Sources::system());
}

QFuture<QString> generateMarkdownReport(Sources sources)
{
    return BackgroundWork::runOn(reportPool(),
                                 [sources = std::move(sources)] { return gatherAndAssemble(sources); });
}

QUrl saveReportToDesktop(const QString& text)
{
    return saveReportToDesktop(text, desktopFolder(), QDateTime::currentDateTime());
}

QUrl saveReportToDesktop(const QString& text, const QString& folder, const QDateTime& now)
{
    // A missing Desktop is not made here: the report goes nowhere rather than somewhere unseen.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    const QString path =
        QDir(folder).filePath(QStringLiteral("Zelvix_Raport_Systemu_") +
                              now.toString(QStringLiteral("yyyy-MM-dd_HHmmss")) + QStringLiteral(".md"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit())
        return {};
    return QUrl::fromLocalFile(path);
}

} // namespace zelvix::SystemReportExporter
