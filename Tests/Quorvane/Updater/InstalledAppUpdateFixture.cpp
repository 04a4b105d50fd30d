#include "InstalledAppUpdateFixture.h"

#include "preferences/Settings.h"
#include "TrashService.h"
#include "UpdaterFixture.h"
#include "ZipBuilder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <filesystem>
#include <stdexcept>

namespace zelvix::test {
namespace {

/// Copies the built bundle: its files as hard links where the file system allows (the test
/// build's program is large and is only renamed, never written, by an update), else as copies.
void copyBundle(const QString& source, const QString& target)
{
    namespace fs = std::filesystem;
    const fs::path from(QFile::encodeName(source).toStdString());
    const fs::path to(QFile::encodeName(target).toStdString());
    fs::create_directories(to.parent_path());
    std::error_code linked;
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::create_hard_links, linked);
    if (!linked)
        return;
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

InstalledAppUpdateFixture::InstalledAppUpdateFixture() : m_key(UpdateTestKey::project())
{
    if (!m_root.isValid() || m_root.path().contains(u'\''))
        throw std::runtime_error("no usable temporary folder");
    copyBundle(QStringLiteral(ZELVIX_APP_BUNDLE), installedBundle());

    installerEnvironment = UpdateInstaller::Environment::forBundle(installedBundle());
    installerEnvironment.network.caCertificates = server.authority();
    installerEnvironment.quit = [this] { ++quitCount; };
    installer = std::make_unique<UpdateInstaller>(installerEnvironment);

    UpdateChecker::Environment environment;
    environment.manifestURL = server.url(QStringLiteral("/updates.json"));
    environment.network.caCertificates = server.authority();
    environment.settings = &Settings::shared();
    environment.notifications = &notifications;
    environment.installer = installer.get();
    environment.now = [] { return QDateTime::currentDateTimeUtc(); };
    environment.runningVersion = installerEnvironment.runningVersion;
    checker = std::make_unique<UpdateChecker>(environment);

    // A stand-in of the new version, with enough bytes that its download has a middle.
    QList<ZipEntry> entries = bundleEntries(
        QStringLiteral("Quorvane.app"), installerEnvironment.bundleIdentifier, newVersion, standInProgram());
    entries.append(ZipEntry::folder(QStringLiteral("Quorvane.app/Contents/Resources/")));
    entries.append(ZipEntry::file(QStringLiteral("Quorvane.app/Contents/Resources/padding"),
                                  incompressibleBytes(256 * 1024)));
    m_archive = makeZip(entries);

    manifest = UpdaterFixture::signedRecord(server, m_key, m_archive, newVersion);
}

InstalledAppUpdateFixture::~InstalledAppUpdateFixture() = default;

QByteArray InstalledAppUpdateFixture::standInProgram() const
{
    const QByteArray record = QFile::encodeName(startRecord());
    return "#!/bin/sh\n"
           "# The new version's stand-in: records where it was started from, then ends.\n"
           "printf '%s\\n' \"$0\" > '" +
           record + ".part' && mv '" + record + ".part' '" + record + "'\n";
}

void InstalledAppUpdateFixture::publish(std::optional<qsizetype> holdAfter)
{
    server.serve(QStringLiteral("/updates.json"), manifest.encode());
    LoopbackWebServer::Answer archive;
    archive.body = m_archive;
    archive.holdAfter = holdAfter;
    server.serve(QStringLiteral("/update.zip"), archive);
}

void InstalledAppUpdateFixture::tamperWithArchive()
{
    QByteArray tampered = m_archive;
    tampered[tampered.size() / 2] = char(tampered[tampered.size() / 2] ^ 0x01);
    server.serve(QStringLiteral("/update.zip"), tampered);
}

QStringList InstalledAppUpdateFixture::applicationsEntries() const
{
    return entriesOf(applications());
}

QStringList InstalledAppUpdateFixture::trashedEntries() const
{
    QStringList entries;
    for (const QString& folder : platform::TrashService::system().itemFolders())
        for (const QString& entry : entriesOf(folder))
            entries.append(folder + u'/' + entry);
    return entries;
}

QStringList InstalledAppUpdateFixture::cacheEntries() const
{
    return entriesOf(installerEnvironment.cacheRoot);
}

QByteArray InstalledAppUpdateFixture::read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace zelvix::test
