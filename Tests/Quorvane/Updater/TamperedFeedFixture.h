#pragma once

#include "FakeNotificationCenter.h"
#include "TemporarySettings.h"
#include "updater/UpdateChecker.h"
#include "UpdaterFixture.h"

namespace zelvix::test {

/// A checker whose loopback feed offers a signed 2.0.0 with `highlights` and whose archive is
/// then tampered with: an update run reaches the verification and fails there.
class TamperedFeedFixture
{
public:
    explicit TamperedFeedFixture(const QStringList& highlights, const QUrl& changelog = {})
        : installer(updater.environment())
    {
        manifest = updater.publish(makeZip(bundleEntries(
            QStringLiteral("Quorvane.app"), UpdaterFixture::identifier, QStringLiteral("2.0.0"))));
        manifest.highlights = highlights;
        if (!changelog.isEmpty())
            manifest.changelogURL = changelog;
        updater.server.serve(QStringLiteral("/updates.json"), manifest.encode());
        updater.server.serve(QStringLiteral("/update.zip"), QByteArray("tampered"));

        UpdateChecker::Environment environment;
        environment.manifestURL = updater.server.url(QStringLiteral("/updates.json"));
        environment.network.caCertificates = updater.server.authority();
        environment.settings = &store.settings();
        environment.notifications = &notifications;
        environment.installer = &installer;
        environment.now = [] { return QDateTime::currentDateTimeUtc(); };
        environment.runningVersion = QStringLiteral("1.0.0");
        checker = std::make_unique<UpdateChecker>(environment);
    }

    UpdaterFixture updater;
    TemporarySettings store;
    FakeNotificationCenter notifications;
    UpdateInstaller installer;
    UpdateManifest manifest;
    std::unique_ptr<UpdateChecker> checker;
};

} // namespace zelvix::test
