#include "FileShredder.h"

#include "shared/BackgroundWork.h"
#include "shared/EnumCases.h"
#include "file-tools/FileShredderPresenter.h"
#include "guard-texts/GuardKitTexts.h"
#include "GuardSentenceError.h"
#include "MainThread.h"
#include "ShreddingOperations.h"
#include "applife/SoundEffects.h"
#include "UserFacingError.h"

#include <algorithm>
#include <exception>

namespace zelvix {
namespace {

using platform::NativePath;

// The name shown for a queued item: a folder queued as "…/folder/" is "folder".
QString lastPathComponent(const NativePath& path)
{
    QByteArray bytes = path.bytes();
    while (bytes.size() > 1 && bytes.endsWith('/'))
        bytes.chop(1);
    return NativePath(bytes).displayName();
}

} // namespace

FileShredder::Services FileShredder::Services::host()
{
    Services services;
    services.operations = &platform::ShreddingOperations::system();
    services.playCompletionSound = [] { SoundEffects::playPoofSound(); };
    return services;
}

FileShredder& FileShredder::shared()
{
    static FileShredder* shredder = new FileShredder(Services::host());
    return *shredder;
}

FileShredder::FileShredder(Services services, QObject* parent) : QObject(parent), m_services(std::move(services))
{
    if (!m_services.operations)
        m_services.operations = &platform::ShreddingOperations::system();
}

FileShredder::~FileShredder() = default;

void FileShredder::setShredMode(ShredMode mode)
{
    // QML may hand any number; only a mode is taken.
    if (takeCase(m_shredMode, mode, ShredModes::allCases))
        emit shredModeChanged();
}

std::optional<qint64> FileShredder::measuredSize(const NativePath& path) const
{
    const auto found = m_sizes.constFind(path);
    if (found == m_sizes.cend())
        return std::nullopt;
    return *found;
}

void FileShredder::addURLs(const QList<QUrl>& urls)
{
    QList<NativePath> paths;
    for (const QUrl& url : urls) {
        // Only local files: another URL's path names something the user never chose here.
        // The bytes are taken from the URL's encoded form, never from its decoded text.
        if (const auto path = NativePath::fromLocalFileUrl(url))
            paths.append(*path);
    }
    addPaths(paths);
}

void FileShredder::addPaths(const QList<NativePath>& paths)
{
    QList<NativePath> queue = m_queue;
    for (const NativePath& path : paths) {
        if (!path.isEmpty() && !queue.contains(path))
            queue.append(path);
    }
    if (queue.size() != m_queue.size())
        setQueue(std::move(queue));
}

void FileShredder::removeAt(int index)
{
    if (index < 0 || index >= m_queue.size())
        return;
    QList<NativePath> queue = m_queue;
    queue.removeAt(index);
    setQueue(std::move(queue));
}

void FileShredder::clear()
{
    setQueue({});
    setErrorMessage(std::nullopt);
    setProgress(0, QString());
}

void FileShredder::shredSelectedFiles()
{
    if (m_queue.isEmpty() || m_isShredding)
        return;
    m_isShredding = true;
    emit isShreddingChanged();
    setProgress(0, m_currentFileName);
    setErrorMessage(std::nullopt);
    m_lastFreedBytes = 0;
    m_lastShreddedCount = 0;
    emit lastOutcomeChanged();

    // The batch works on copies: later changes of the queue or the mode do not reach it.
    const QList<NativePath> paths = m_queue;
    const ShredMode mode = m_shredMode;
    platform::ShreddingOperations* operations = m_services.operations;
    auto future = BackgroundWork::run([this, paths, mode, operations] {
        Outcome outcome;
        const qsizetype count = paths.size();
        for (qsizetype i = 0; i < count; ++i) {
            const NativePath& path = paths.at(i);
            const std::int64_t size = nonisolatedCalculateSize(path);
            std::optional<QString> reason;
            bool partly = false;
            try {
                shredItem(path, mode, *operations, &partly);
                outcome.freedBytes += size;
                ++outcome.count;
            } catch (const GuardSentenceError& refusal) {
                // The path guard's refusal in the interface language, not the kit's stored text.
                reason = GuardKitTexts::worded(refusal.sentence());
            } catch (const UserFacingError& error) {
                reason = error.description();
            } catch (const std::exception& error) {
                reason = QString::fromLocal8Bit(error.what());
            }
            // A failure after part of the item went must not read as if nothing happened.
            std::optional<QString> failure;
            if (reason)
                failure = partly ? FileShredderPresenter::partialFailureMessage(path.displayText(), *reason)
                                 : FileShredderPresenter::failureMessage(path.displayText(), *reason);
            if (failure && !outcome.firstFailure)
                outcome.firstFailure = failure;
            const double progress = double(i + 1) / double(count);
            platform::runOnMainThread(this, [this, progress, name = lastPathComponent(path)] {
                setProgress(progress, name);
            });
        }
        return outcome;
    });
    BackgroundWork::whenDone(future, this, [this](QFuture<Outcome> finished) {
        Outcome outcome;
        try {
            outcome = finished.result();
        } catch (const std::exception& error) {
            outcome.firstFailure = QString::fromLocal8Bit(error.what());
        }
        publish(outcome);
    });
}

void FileShredder::publish(const Outcome& outcome)
{
    m_isShredding = false;
    emit isShreddingChanged();
    m_lastFreedBytes = outcome.freedBytes;
    m_lastShreddedCount = outcome.count;
    emit lastOutcomeChanged();
    setErrorMessage(outcome.firstFailure);
    // Whatever failed and whatever was added meanwhile leaves the queue.
    setQueue({});
    if (outcome.count >= 1 && m_services.playCompletionSound)
        m_services.playCompletionSound();
    emit batchFinished();
}

void FileShredder::setQueue(QList<NativePath> paths)
{
    m_queue = std::move(paths);
    m_selectedURLs.clear();
    for (const NativePath& path : std::as_const(m_queue))
        m_selectedURLs.append(path.toLocalFileUrl());
    emit selectedURLsChanged();
    remeasure();
}

void FileShredder::setProgress(double progress, const QString& fileName)
{
    if (progress != m_progress) {
        m_progress = progress;
        emit progressChanged();
    }
    if (fileName != m_currentFileName) {
        m_currentFileName = fileName;
        emit currentFileNameChanged();
    }
}

void FileShredder::setErrorMessage(std::optional<QString> message)
{
    if (message == m_errorMessage)
        return;
    m_errorMessage = std::move(message);
    emit errorMessageChanged();
}

void FileShredder::remeasure()
{
    const quint64 measurement = ++m_measurement;
    const QList<NativePath> paths = m_queue;
    if (paths.isEmpty()) {
        m_sizes.clear();
        m_totalSelectedBytes = 0;
        emit sizesChanged();
        return;
    }
    // A large folder takes long to walk: never on the main thread, and a newer measurement
    // replaces an older one that ends later.
    auto future = BackgroundWork::run([paths] {
        QHash<NativePath, qint64> sizes;
        for (const NativePath& path : paths)
            sizes.insert(path, nonisolatedCalculateSize(path));
        return sizes;
    });
    BackgroundWork::whenDone(future, this, [this, measurement](QFuture<QHash<NativePath, qint64>> finished) {
        if (measurement != m_measurement || finished.resultCount() == 0)
            return;
        m_sizes = finished.result();
        m_totalSelectedBytes = 0;
        for (const NativePath& path : std::as_const(m_queue))
            m_totalSelectedBytes += m_sizes.value(path);
        emit sizesChanged();
    });
}

} // namespace zelvix
