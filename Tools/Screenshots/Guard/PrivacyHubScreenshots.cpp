#include "PrivacyHubScreenshots.h"

#include "GuardPrivacyNetworkState.h"
#include "NetworkHubScreenshotSamples.h"
#include "PrivacyHubSampleController.h"
#include "PrivacyHubSystemScreenshots.h"
#include "ScreenshotSteps.h"

#include <QQuickItem>

#include <memory>

namespace zelvix {
namespace {

PrivacyAccessEvent sampleEvent(PrivacyDeviceType device, const char* deviceName, const char* process,
                               bool active, int minutesAgo)
{
    PrivacyAccessEvent event;
    event.id = QUuid::createUuid();
    event.timestamp = QDateTime::currentDateTime().addSecs(-60 * minutesAgo);
    event.deviceType = device;
    event.deviceName = GuardSentence::plain(QString::fromUtf8(deviceName));
    event.processName = GuardSentence::plain(QString::fromUtf8(process));
    event.isActive = active;
    return event;
}

TCCPermissionEntry sampleGrant(TCCPermissionCategory service, const char* client, CodeSignStatus status,
                               bool suspicious = false, const char* reason = nullptr)
{
    TCCPermissionEntry entry;
    entry.id = QUuid::createUuid();
    entry.service = service;
    entry.clientIdentifier = QString::fromUtf8(client);
    entry.isAllowed = true;
    entry.codeSigning.status = status;
    entry.isSuspicious = suspicious;
    if (reason)
        entry.suspiciousReason = GuardSentence::fromPolish(QString::fromUtf8(reason));
    return entry;
}

DormantPermissionItem sampleDormant(const char* app, const char* client, TCCPermissionCategory service,
                                    int days)
{
    DormantPermissionItem item;
    item.clientIdentifier = QString::fromUtf8(client);
    item.id = TCCPermissionCategories::rawValue(service) + QLatin1Char('_') + item.clientIdentifier;
    item.appName = QString::fromUtf8(app);
    item.service = service;
    item.daysSinceLastUse = days;
    return item;
}

BrowserExtensionItem sampleExtension(BrowserType browser, const char* name, const char* version,
                                     const char* description, QStringList permissions, bool fullAccess,
                                     QStringList reasons = {})
{
    BrowserExtensionItem item;
    item.id = QString::fromUtf8(name);
    item.browser = browser;
    item.name = QString::fromUtf8(name);
    item.version = QString::fromUtf8(version);
    if (description)
        item.descriptionText = QString::fromUtf8(description);
    item.directoryURL = QUrl::fromLocalFile(QStringLiteral("/tmp/extension"));
    item.permissions = std::move(permissions);
    item.hasFullWebAccess = fullAccess;
    item.isSuspicious = !reasons.isEmpty();
    for (const QString& reason : reasons)
        item.suspiciousReasons.append(GuardSentence::fromPolish(reason));
    return item;
}

USBVolumeScanResult sampleVolume(const char* name, bool dmg,
                                 QList<std::pair<const char*, const char*>> threats)
{
    USBVolumeScanResult volume;
    volume.id = QUuid::createUuid();
    volume.volumeName = QString::fromUtf8(name);
    volume.isDMG = dmg;
    for (const auto& [file, why] : threats) {
        USBThreatItem threat;
        threat.id = QUuid::createUuid();
        threat.fileName = QString::fromUtf8(file);
        threat.description = GuardSentence::fromPolish(QString::fromUtf8(why));
        volume.threats.append(threat);
    }
    return volume;
}

/// What a machine with a meeting running, a few old grants and a suspect stick would publish.
void fill(PrivacyHubSampleController& c)
{
    using D = PrivacyDeviceType;
    c.isMicActive = true;
    c.recentPrivacyEvents = GuardPrivacyEventList(QList<PrivacyAccessEvent>{
        sampleEvent(D::microphone, "Wbudowany mikrofon", "zoom", true, 2),
        sampleEvent(D::camera, "Integrated Camera: Integrated C", "zoom", false, 14),
        sampleEvent(D::microphone, "Wbudowany mikrofon", "firefox-esr", false, 95),
    });

    using T = TCCPermissionCategory;
    DormantPermissionsReport dormant;
    dormant.dormantItems = {sampleDormant("Skype", "com.skype.skype", T::screenCapture, 45),
                            sampleDormant("Teams", "com.microsoft.teams2", T::microphone, 90),
                            sampleDormant("AnyDesk", "com.philandro.anydesk", T::accessibility, 31)};
    c.dormantPermissionsReport = GuardDormantReportItem(dormant);
    using C = CodeSignStatus;
    c.tccPermissions = GuardTCCPermissionList(QList<TCCPermissionEntry>{
        sampleGrant(T::inputMonitoring, "/private/var/folders/7x/T/com.update.helper.agent", C::unsigned_,
                    true, "Program uruchomiony z katalogu tymczasowego posiada dostęp do klawiatury."),
        sampleGrant(T::camera, "com.example.screenpal", C::adHoc, true),
        sampleGrant(T::microphone, "us.zoom.xos", C::developerIDNotarized),
        sampleGrant(T::fullDiskAccess, "com.apple.Terminal", C::appleSystem),
    });

    using B = BrowserType;
    c.privacy()->setBrowserExtensions(QList<BrowserExtensionItem>{
        sampleExtension(B::chrome, "Coupon Finder Pro", "4.2.1", "Najlepsze kupony w każdym sklepie.",
                        {"tabs", "webRequest", "cookies", "history", "downloads", "proxy"}, true,
                        {QStringLiteral("Prosi o dostęp do wszystkich stron i do historii przeglądania."),
                         QStringLiteral("Brak opisu wydawcy w sklepie.")}),
        sampleExtension(B::firefox, "uBlock Origin", "1.57.2", "<b>x</b>", {}, true),
        sampleExtension(B::brave, "Dark Reader", "4.9.80", nullptr, {"storage", "fontSettings"}, false),
    });

    c.privacy()->setUSBVolumeScanResults(QList<USBVolumeScanResult>{
        sampleVolume("KINGSTON", false,
                     {{"autorun.inf", "Plik autostartu uruchamiany po podłączeniu nośnika."},
                      {".hidden_payload.sh", "Ukryty skrypt wykonywalny."},
                      {"Faktura.pdf.app", "Podwójne rozszerzenie udające dokument."}}),
        sampleVolume("Instalator Zelvix", true, {}),
    });
}

GuardPrivacyNetworkState* hubOf(QQuickItem* root)
{
    return qobject_cast<GuardPrivacyNetworkState*>(root->property("hub").value<QObject*>());
}

ScreenshotSteps::Step navigate(const char* image, std::function<void(GuardPrivacyNetworkState&)> action)
{
    return {900,
            [action = std::move(action)](QQuickItem* root) {
                if (GuardPrivacyNetworkState* hub = hubOf(root))
                    action(*hub);
            },
            QLatin1String(image)};
}

/// The run's sample controllers, kept for the whole run.
struct Samples
{
    std::vector<std::unique_ptr<PrivacyHubSampleController>> controllers;
    NetworkHubScreenshotSamples::BlockerFixture blocker;

    QVariantMap controller(bool withFindings)
    {
        auto c = std::make_unique<PrivacyHubSampleController>();
        if (withFindings) {
            fill(*c);
            NetworkHubScreenshotSamples::fill(*c);
        } else {
            c->needsFullDiskAccessForTCC = true;
            c->privacy()->setLoadingBrowserExtensions(true);
        }
        controllers.push_back(std::move(c));
        return {{QStringLiteral("controller"), QVariant::fromValue<QObject*>(controllers.back().get())},
                {QStringLiteral("hostBlockerConfiguration"),
                 QVariant::fromValue<QObject*>(blocker.configuration())}};
    }
};

} // namespace

void PrivacyHubScreenshots::add(ScreenshotRun& run)
{
    auto samples = std::make_shared<Samples>();
    const QString url = QStringLiteral("qrc:/zelvix/qml/Guard/GuardPrivacyNetworkView.qml");

    ScreenshotSteps::Screen full{url, [samples] { return samples->controller(true); }, {}};
    full.steps.push_back({900, {}, QStringLiteral("guard-hub-privacy")});
    full.steps.push_back({900,
                          [](QQuickItem* root) {
                              // Tall enough for the whole menu, which opens below the header.
                              root->setHeight(560);
                              if (QQuickItem* menu =
                                      ScreenshotSteps::find(root, QStringLiteral("quickMenuButton")))
                                  menu->setProperty("menuVisible", true);
                          },
                          QStringLiteral("guard-hub-menu")});
    full.steps.push_back({300,
                          [](QQuickItem* root) {
                              if (QQuickItem* menu =
                                      ScreenshotSteps::find(root, QStringLiteral("quickMenuButton")))
                                  menu->setProperty("menuVisible", false);
                              root->resetHeight();
                          },
                          {}});
    full.steps.push_back(
        navigate("guard-hub-network", [](auto& hub) { hub.chooseGroup(PrivacyGroup::network); }));
    full.steps.push_back(
        navigate("guard-hub-system", [](auto& hub) { hub.chooseGroup(PrivacyGroup::system); }));
    full.steps.push_back(navigate("guard-hub-overview", [](auto& hub) { hub.toggleModuleHub(); }));
    full.steps.push_back(navigate("guard-hub-permissions",
                                  [](auto& hub) { hub.selectSection(PrivacySection::permissions); }));
    full.steps.push_back(navigate("guard-hub-extensions",
                                  [](auto& hub) { hub.selectSection(PrivacySection::browserExtensions); }));
    full.steps.push_back(navigate("guard-hub-volumes",
                                  [](auto& hub) { hub.selectSection(PrivacySection::usbMountSentry); }));
    full.steps.push_back(
        navigate("guard-hub-dns", [](auto& hub) { hub.selectSection(PrivacySection::dnsIntegrity); }));
    full.steps.push_back(
        navigate("guard-hub-connections", [](auto& hub) { hub.selectSection(PrivacySection::network); }));
    full.steps.push_back({900,
                          [](QQuickItem* root) {
                              // The suspicious connection opened, and the add row.
                              if (QQuickItem* section =
                                      ScreenshotSteps::find(root, QStringLiteral("networkSection"))) {
                                  section->setProperty("expandedSocketID", QStringLiteral("4242_51544_3333"));
                                  if (auto* hosts = section->property("blockedHosts").value<QObject*>())
                                      hosts->setProperty("showAddHostField", true);
                              }
                          },
                          QStringLiteral("guard-hub-connections-open")});
    full.steps.push_back(
        navigate("guard-hub-processes", [](auto& hub) { hub.selectSection(PrivacySection::processTree); }));
    full.steps.push_back({900,
                          [](QQuickItem* root) {
                              if (QQuickItem* section =
                                      ScreenshotSteps::find(root, QStringLiteral("processTreeSection")))
                                  section->setProperty("expandedPID", 4242);
                          },
                          QStringLiteral("guard-hub-processes-open")});

    ScreenshotSteps::Screen empty{url, [samples] { return samples->controller(false); }, {}};
    empty.steps.push_back(navigate("guard-hub-empty-permissions",
                                   [](auto& hub) { hub.selectSection(PrivacySection::permissions); }));
    empty.steps.push_back(navigate("guard-hub-empty-extensions", [](auto& hub) {
        hub.selectSection(PrivacySection::browserExtensions);
    }));
    empty.steps.push_back(navigate("guard-hub-empty-volumes",
                                   [](auto& hub) { hub.selectSection(PrivacySection::usbMountSentry); }));
    empty.steps.push_back(navigate("guard-hub-empty-dns",
                                   [](auto& hub) { hub.selectSection(PrivacySection::dnsIntegrity); }));
    empty.steps.push_back(navigate("guard-hub-empty-processes",
                                   [](auto& hub) { hub.selectSection(PrivacySection::processTree); }));

    ScreenshotSteps::add(run, {full, empty});
    PrivacyHubSystemScreenshots::add(run);
}

} // namespace zelvix
