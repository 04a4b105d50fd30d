/*
 * Builds the grants, dormant items, browser extensions, volume scan results and device events that
 * the tests feed in, from the few arguments a test varies, and fills in further fields with fixed
 * values. The builders share no state and may be called in any order, and a test can still change
 * the record it gets back. Grants, volumes, threats and events get a new random id per call, so a
 * test that compares ids must keep the record it built.
 */
#pragma once

#include "BrowserExtensionItem.h"
#include "DormantPermissionsReport.h"
#include "PrivacyAccessEvent.h"
#include "TCCPermissionEntry.h"
#include "USBVolumeScanResult.h"

#include <QUrl>

#include <optional>

namespace zelvix::test {

// The records the privacy hub's sections show, built with the fields a test varies.

inline TCCPermissionEntry grant(TCCPermissionCategory service, const QString& client, bool suspicious = false,
                                std::optional<GuardSentence> reason = std::nullopt,
                                CodeSignStatus status = CodeSignStatus::developerIDNotarized)
{
    TCCPermissionEntry e;
    e.id = QUuid::createUuid();
    e.service = service;
    e.clientIdentifier = client;
    e.isAllowed = true;
    e.isSuspicious = suspicious;
    e.suspiciousReason = std::move(reason);
    e.codeSigning.status = status;
    return e;
}

inline DormantPermissionItem dormant(const QString& app, int days, TCCPermissionCategory service,
                                     const QString& client)
{
    DormantPermissionItem item;
    // The id comes from the service and the client, so the same pair gives the same id in each
    // call, and two items in one list need a different service or client.
    item.id = TCCPermissionCategories::rawValue(service) + QLatin1Char('_') + client;
    item.clientIdentifier = client;
    item.appName = app;
    item.service = service;
    item.daysSinceLastUse = days;
    return item;
}

inline BrowserExtensionItem extension(const QString& name, QStringList permissions, bool fullAccess = false)
{
    BrowserExtensionItem item;
    // The name doubles as the id, so extensions that share a list need distinct names.
    item.id = name;
    item.browser = BrowserType::chrome;
    item.name = name;
    item.version = QStringLiteral("1.2");
    item.directoryURL =
        QUrl::fromLocalFile(QStringLiteral("/home/u/.config/google-chrome/Default/Extensions/x"));
    item.permissions = std::move(permissions);
    item.hasFullWebAccess = fullAccess;
    return item;
}

inline USBVolumeScanResult volume(const QString& name, bool dmg, int threats)
{
    USBVolumeScanResult r;
    r.id = QUuid::createUuid();
    r.volumeName = name;
    r.isDMG = dmg;
    // A count of 3 gives autorun0.inf to autorun2.inf; zero leaves the list empty, which is how a
    // volume without threats is built.
    for (int i = 0; i < threats; ++i) {
        USBThreatItem t;
        t.id = QUuid::createUuid();
        t.fileName = QStringLiteral("autorun%1.inf").arg(i);
        t.description = GuardSentence::plain(QStringLiteral("Skrypt autostartu"));
        r.threats.append(t);
    }
    return r;
}

inline PrivacyAccessEvent event(PrivacyDeviceType device, bool active, QDateTime when)
{
    PrivacyAccessEvent e;
    e.id = QUuid::createUuid();
    e.timestamp = std::move(when);
    e.deviceType = device;
    // A device type other than camera gets the microphone's name.
    e.deviceName = GuardSentence::plain(device == PrivacyDeviceType::camera ? QStringLiteral("Integrated Camera")
                                                                            : QStringLiteral("Wbudowany mikrofon"));
    e.processName = GuardSentence::plain(QStringLiteral("zoom"));
    e.isActive = active;
    return e;
}

} // namespace zelvix::test
