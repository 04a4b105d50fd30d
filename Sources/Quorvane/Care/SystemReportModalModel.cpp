/*
 * Runs the report card's three actions through injected services and reports their outcome to QML
 * as property changes. generateReport raises the loading flag and lowers it once the future
 * finishes, while copyReport and saveReport do nothing as long as it is up. Both confirm through
 * showTemporaryMessage, which sets a message key and schedules its removal.
 */
#include "SystemReportModalModel.h"

#include "shared/BackgroundWork.h"
#include "FileRevealer.h"
#include "shared/LanguageFollow.h"
#include "SystemReportExporter.h"
#include "texts/Text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

namespace zelvix {

SystemReportModalModel::Services SystemReportModalModel::Services::system()
{
    Services services;
    services.generate = [] { return SystemReportExporter::generateMarkdownReport(); };
    services.save = [](const QString& text) { return SystemReportExporter::saveReportToDesktop(text); };
    services.copy = [](const QString& text) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(text);
    };
    services.revealer = &platform::FileRevealer::system();
    services.scheduler = [](std::chrono::milliseconds delay, QObject* context, std::function<void()> job) {
        QTimer::singleShot(delay, context, std::move(job));
    };
    return services;
}

SystemReportModalModel::SystemReportModalModel(QObject* parent)
    : SystemReportModalModel(Services::system(), parent)
{
}

SystemReportModalModel::SystemReportModalModel(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services))
{
    followLanguage(this);
}

QString SystemReportModalModel::statusMessage() const
{
    return m_statusMessage ? t(*m_statusMessage) : QString();
}

void SystemReportModalModel::generateReport()
{
    m_isLoading = true;
    emit reportChanged();
    BackgroundWork::whenDone(m_services.generate(), this, [this](QFuture<QString> finished) {
        // A future that finishes without a result has nothing to read, so the previous text stays
        // and loading still ends.
        if (finished.resultCount() > 0)
            m_reportText = finished.result();
        m_isLoading = false;
        emit reportChanged();
    });
}

void SystemReportModalModel::copyReport()
{
    // The flag starts out true, so this also refuses before the first report has arrived.
    if (m_isLoading)
        return;
    m_services.copy(m_reportText);
    showTemporaryMessage("systemReportCopied"_key);
}

void SystemReportModalModel::saveReport()
{
    if (m_isLoading)
        return;
    const QUrl saved = m_services.save(m_reportText);
    // Leaves before the confirmation, so no message claims a file that was not written.
    if (saved.isEmpty())
        return;
    showTemporaryMessage("systemReportSaved"_key);
    if (m_services.revealer)
        m_services.revealer->reveal(saved.toLocalFile());
}

void SystemReportModalModel::showTemporaryMessage(LocalizedKey message)
{
    setStatusMessage(message);
    // An equal message shown later does not extend this one's time.
    if (m_services.scheduler)
        m_services.scheduler(messageLifetime, this, [this, message] {
            // Each timer clears only its own key. With a copy at 0 s and a save at 1 s, the copy's
            // timer at 3 s finds the save's key and leaves it, and the save's own timer clears it
            // at 4 s.
            if (m_statusMessage == message)
                setStatusMessage(std::nullopt);
        });
}

void SystemReportModalModel::setStatusMessage(std::optional<LocalizedKey> message)
{
    if (message == m_statusMessage)
        return;
    m_statusMessage = message;
    emit statusMessageChanged();
}

} // namespace zelvix
