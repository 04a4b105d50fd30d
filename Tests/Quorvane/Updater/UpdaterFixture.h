/*
 * Builds a throwaway installation in a temporary folder so that update code can work on real
 * files. The constructor writes an installed bundle, environment() points an installer at that
 * bundle and at the fixture's server, key and trash, and publish() puts an archive on the server
 * and returns a signed record for it. The results show in the files under root() and in launched,
 * quitCount and trash.trashed. An environment holds pointers back into the fixture, so the fixture
 * has to outlive whatever uses it.
 */
#pragma once

#include "updater/BundleSwap.h"
#include "EventWait.h"
#include "LoopbackWebServer.h"
#include "TrashService.h"
#include "updater/UpdateInstaller.h"
#include "updater/UpdateManifest.h"
#include "updater/UpdateSignature.h"
#include "UpdateTestKey.h"
#include "ZipBuilder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelvix::test {

/// A Trash that moves items into a folder of the fixture and remembers them.
class FolderTrash final : public platform::TrashService
{
public:
    explicit FolderTrash(QString folder) : m_folder(std::move(folder)) { QDir().mkpath(m_folder); }

    // A target that already exists makes the rename fail, so a second item of the same name stays
    // where it was and false is returned.
    bool moveToTrash(const QString& path) override
    {
        const QString target = m_folder + u'/' + QFileInfo(path).fileName();
        if (!QDir().rename(path, target))
            return false;
        // Recorded only after the rename succeeded, and as a bare file name without its folder.
        trashed.append(QFileInfo(path).fileName());
        return true;
    }
    std::vector<platform::TrashFolder> trashFolders() const override { return {{m_folder, {}}}; }
    QStringList itemFolders() const override { return {m_folder}; }
    // Emptying removes nothing, so trashed items stay in the folder for a test to inspect.
    platform::RemovalResult empty() override { return {}; }
    platform::RemovalResult emptyFolder(const platform::TrashFolder&) override { return {}; }

    QStringList trashed;

private:
    QString m_folder;
};

/// An installed "Applications/Quorvane.app" at version 1.0.0, a loopback HTTPS server that
/// serves the archive, a key pair, a private cache folder and a fixture Trash.
class UpdaterFixture
{
    // Declared before the other members because the constructor passes its path to `trash`, and
    // members are initialised in declaration order. It is also destroyed last, taking the whole
    // folder tree with it.
    QTemporaryDir m_dir;

public:
    static inline const QString identifier = QStringLiteral("com.zelvix.app");

    UpdaterFixture() : key(UpdateTestKey::generate()), trash(m_dir.path() + QStringLiteral("/Trash"))
    {
        const QString bundle = runningBundle();
        QDir().mkpath(bundle + QStringLiteral("/Contents/MacOS"));
        writeFile(bundle + QStringLiteral("/Contents/Info.plist"),
                  infoPlist(identifier, QStringLiteral("1.0.0")));
        writeFile(bundle + QStringLiteral("/Contents/MacOS/Quorvane"), "old program");
    }

    QString root() const { return m_dir.path(); }
    QString applications() const { return root() + QStringLiteral("/Applications"); }
    QString runningBundle() const { return applications() + QStringLiteral("/Quorvane.app"); }
    QString cacheRoot() const { return root() + QStringLiteral("/cache/zelvix/updates"); }
    // Gives "old program" until something replaces the file, and empty bytes when the program is
    // gone.
    QByteArray installedProgram() const
    {
        return read(runningBundle() + QStringLiteral("/Contents/MacOS/Quorvane"));
    }

    // Each call returns a new environment, but all of them report into the same `launched`,
    // `quitCount` and `trash`, so the effects of several installers add up.
    UpdateInstaller::Environment environment()
    {
        UpdateInstaller::Environment environment;
        environment.network.caCertificates = server.authority();
        environment.publicKey = key.publicKey();
        environment.cacheRoot = cacheRoot();
        environment.runningBundle = runningBundle();
        environment.bundleIdentifier = identifier;
        environment.runningVersion = QStringLiteral("1.0.0");
        environment.swap = BundleSwap::system();
        environment.swap.trash = &trash;
        // A constant clock keeps whatever the swap derives from the time the same on every run.
        environment.swap.now = [] { return std::int64_t(1'700'000'000); };
        // The path is recorded even when the launch is set to fail. `launchSucceeds` is read at
        // the time of the call, so a test may change it after taking the environment.
        environment.launch = [this](const QString& executable) {
            launched.append(executable);
            return launchSucceeds;
        };
        // Counts the request instead of ending the test process.
        environment.quit = [this] { ++quitCount; };
        return environment;
    }

    /// Serves `archive` at "/update.zip" and answers a record for it signed by `key`.
    UpdateManifest publish(const QByteArray& archive, const QString& version = QStringLiteral("2.0.0"))
    {
        server.serve(QStringLiteral("/update.zip"), archive);
        return signedRecord(server, key, archive, version);
    }
    void sign(UpdateManifest& manifest) const { signRecord(key, manifest); }

    /// A record of `version` whose archive `server` serves at "/update.zip", signed by `key`.
    static UpdateManifest signedRecord(const LoopbackWebServer& server, const UpdateTestKey& key,
                                       const QByteArray& archive, const QString& version)
    {
        UpdateManifest manifest;
        manifest.version = version;
        manifest.build = 200;
        manifest.downloadURL = server.url(QStringLiteral("/update.zip"));
        // Computed from the bytes passed in, so a mismatch arises only if the server is later
        // given other bytes or the record is edited.
        manifest.sha256 =
            QString::fromLatin1(QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex());
        manifest.changelogURL = server.url(QStringLiteral("/changes"));
        manifest.minimumSystemVersion = QStringLiteral("13.0");
        manifest.publishedAt = QStringLiteral("2026-12-01");
        signRecord(key, manifest);
        return manifest;
    }
    // Only the version and the digest go into the signed message. Changing either calls for
    // signing again, while edits to other fields leave the signature as it was.
    static void signRecord(const UpdateTestKey& key, UpdateManifest& manifest)
    {
        manifest.signature =
            key.signBase64(UpdateSignature::signedMessage(manifest.version, manifest.sha256));
    }

    // A file that can't be opened reads the same as an empty one.
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Returns void because ASSERT_TRUE needs that. A failed open ends this helper only, and its
    // caller carries on.
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    LoopbackWebServer server;
    UpdateTestKey key;
    FolderTrash trash;
    QStringList launched;
    bool launchSucceeds = true;
    int quitCount = 0;
};

} // namespace zelvix::test
