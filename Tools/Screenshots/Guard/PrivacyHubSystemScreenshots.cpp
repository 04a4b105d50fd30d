/*
 * Builds sample audit results in memory, hands them to sample controllers and queues images of six
 * system sections of the privacy hub. Small functions make single items; fillFindings and
 * fillClean gather them into reports and set those on a controller's system() object. Each screen
 * gets its controller through a callback into the shared Samples store, so controllers are made
 * when a screen asks for its properties, not while add() queues the screens. Every step then
 * selects a section on the hub found through the root item's "hub" property. The extra findings
 * step overwrites the sudoers report, so it has to come after the ordinary sudoers step.
 */
#include "PrivacyHubSystemScreenshots.h"

#include "GuardPrivacyNetworkState.h"
#include "PrivacyHubSampleController.h"
#include "ScreenshotSteps.h"

#include <QQuickItem>

#include <memory>

namespace zelvix {
namespace {

// Sets the status alone; the rest of the signing report keeps its default values.
CodeSigningReport signedAs(CodeSignStatus status)
{
    CodeSigningReport report;
    report.status = status;
    return report;
}

// The name and details pass through GuardSentence::fromPolish, while the path stays literal text.
// The suspicious flag is given by the caller and not derived from severity or signature, so a call
// has to keep the three consistent.
DylibAuditItem sampleDylib(const char* name, const char* path, DylibThreatCategory category,
                           ThreatSeverity severity, CodeSignStatus status, bool suspicious,
                           const char* details)
{
    DylibAuditItem item;
    // A fresh id on each call keeps items distinct even if two share a name or path; the ids
    // differ from one run to the next.
    item.id = QUuid::createUuid();
    item.name = GuardSentence::fromPolish(QString::fromUtf8(name));
    item.dylibPath = QString::fromUtf8(path);
    item.category = category;
    item.severity = severity;
    item.codeSigning = signedAs(status);
    item.isSuspicious = suspicious;
    item.details = GuardSentence::fromPolish(QString::fromUtf8(details));
    return item;
}

// The identifier doubles as the item's id, so profiles in one report need different identifiers. A
// null organization leaves that field at its default.
ConfigurationProfileItem sampleProfile(const char* name, const char* identifier, const char* organization,
                                       ThreatSeverity severity, QStringList reasons)
{
    ConfigurationProfileItem item;
    item.id = QString::fromUtf8(identifier);
    item.profileIdentifier = item.id;
    item.profileName = QString::fromUtf8(name);
    if (organization)
        item.organization = QString::fromUtf8(organization);
    // Set whatever the reasons are, unlike the download and extension samples: "Filtr Treści" has
    // no reasons and severity info, yet still counts as suspicious.
    item.isSuspicious = true;
    item.severity = severity;
    for (const QString& reason : reasons)
        item.suspiciousReasons.append(GuardSentence::fromPolish(reason));
    return item;
}

// Null is allowed for agent and origin and means the field is not filled in; name must not be null
// in practice, as the file URL is built from it.
QuarantineAuditItem sampleDownload(const char* name, CodeSignStatus status, const char* agent,
                                   const char* origin, QStringList reasons)
{
    QuarantineAuditItem item;
    item.id = QUuid::createUuid();
    item.fileName = QString::fromUtf8(name);
    // Only a URL is formed here; fromLocalFile does not look at the disk, so the file need not
    // exist.
    item.url = QUrl::fromLocalFile(QStringLiteral("/home/user/Downloads/") + item.fileName);
    item.codeSigning = signedAs(status);
    if (agent)
        item.agentName = QString::fromUtf8(agent);
    if (origin)
        item.originURL = QString::fromUtf8(origin);
    // The flag follows the reasons: an empty list, as for the KeePassXC sample, gives false, and
    // one reason, as for installer.pkg, gives true.
    item.isSuspicious = !reasons.isEmpty();
    for (const QString& reason : reasons)
        item.suspiciousReasons.append(GuardSentence::fromPolish(reason));
    return item;
}

// The file name is kept as literal text, and only the details go through
// GuardSentence::fromPolish.
RansomwareThreatItem sampleIndicator(const char* file, RansomwareIndicatorType type, const char* details)
{
    RansomwareThreatItem item;
    item.id = QUuid::createUuid();
    item.fileName = QString::fromUtf8(file);
    item.indicatorType = type;
    item.details = GuardSentence::fromPolish(QString::fromUtf8(details));
    return item;
}

// The bundle identifier is also the item's id, so it has to be unique within a report. Suspicion
// depends on the reasons and not on the signature: the SoundFlower sample is unnotarized but has
// no reasons, so it is not suspicious.
SystemExtensionItem sampleExtension(const char* name, const char* bundle, SystemExtensionKind kind,
                                    CodeSignStatus status, QStringList reasons)
{
    SystemExtensionItem item;
    item.id = QString::fromUtf8(bundle);
    item.bundleIdentifier = item.id;
    item.name = QString::fromUtf8(name);
    item.kind = kind;
    item.codeSigning = signedAs(status);
    item.isSuspicious = !reasons.isEmpty();
    for (const QString& reason : reasons)
        item.suspiciousReasons.append(GuardSentence::fromPolish(reason));
    return item;
}

SudoersThreatItem sampleRule(const char* path, const char* issue, const char* details)
{
    // Filled by position as id, path, issue, severity, details, so a change to the field order of
    // SudoersThreatItem has to be repeated here. Severity is critical for each sample rule.
    return {QUuid::createUuid(), QString::fromUtf8(path), GuardSentence::fromPolish(QString::fromUtf8(issue)),
            ThreatSeverity::critical, GuardSentence::fromPolish(QString::fromUtf8(details))};
}

// The suspicious flag picks both signature and severity: true gives unsigned_ and high, false
// gives developerIDNotarized and info. The reasons are not checked against it, so the caller
// passes some with true and none with false.
PrivilegedHelperItem sampleHelper(const char* name, bool suspicious, QStringList reasons)
{
    PrivilegedHelperItem item;
    item.id = QString::fromUtf8(name);
    item.name = item.id;
    item.url = QUrl::fromLocalFile(QStringLiteral("/Library/PrivilegedHelperTools/") + item.name);
    item.codeSigning =
        signedAs(suspicious ? CodeSignStatus::unsigned_ : CodeSignStatus::developerIDNotarized);
    item.isSuspicious = suspicious;
    item.severity = suspicious ? ThreatSeverity::high : ThreatSeverity::info;
    for (const QString& reason : reasons)
        item.reasons.append(GuardSentence::fromPolish(reason));
    return item;
}

// Leaves sudoersThreats empty, so the one suspicious helper of the two is the only problem in the
// report. This is the reverse of fillFindings, which lists rules and no helpers.
SudoersIntegrityReport helpersOnlyReport()
{
    SudoersIntegrityReport report;
    report.privilegedHelpers = {
        sampleHelper("com.example.vpn.helper", true,
                     {QStringLiteral("Demon root bez podpisu cyfrowego."),
                      QStringLiteral("Możliwy osierocony demon roota (brak bezpośredniego pliku "
                                     "/Library/LaunchDaemons/com.example.vpn.helper.plist).")}),
        sampleHelper("com.example.backup.helper", false, {}),
    };
    return report;
}

/// What a machine with an injected agent, a managed profile, a few risky downloads, two
/// ransomware signs, a doubtful extension and loose sudo rules would publish.
void fillFindings(PrivacyHubSampleController& c)
{
    using K = DylibThreatCategory;
    using S = ThreatSeverity;
    using C = CodeSignStatus;
    DylibAuditResult dylib;
    // Five items with differing categories, running from critical down to info. One details text
    // holds tags and one is empty, so the image also shows how the section draws those.
    dylib.items = {
        sampleDylib("com.example.updater.plist → DYLD_INSERT_LIBRARIES", "/Users/Shared/.cache/libhook.dylib",
                    K::envInsertLaunchItem, S::critical, C::unsigned_, true,
                    "Plik usługi launchd (com.example.updater) wymusza wstrzyknięcie biblioteki za pomocą "
                    "zmiennej DYLD_INSERT_LIBRARIES: /Users/Shared/.cache/libhook.dylib. Klasyczna technika "
                    "rootkitów i trojanów macOS."),
        sampleDylib("Dylib z folderu tymczasowego: libinject.dylib",
                    "/private/var/folders/7x/T/libinject.dylib", K::loadedFromTemporaryDir, S::high, C::adHoc,
                    true,
                    "Biblioteka załadowana z nietrwałego lub ukrytego katalogu użytkownika: "
                    "/private/var/folders/7x/T/libinject.dylib"),
        sampleDylib("Proxy Dylib (LC_REEXPORT): libssl-shim.dylib", "/usr/local/lib/libssl-shim.dylib",
                    K::reexportProxy, S::high, C::selfSigned, true, "<b>x</b>"),
        sampleDylib("Zoom.app → DYLD_INSERT_LIBRARIES",
                    "/Applications/zoom.us.app/Contents/Frameworks/libz.dylib", K::envInsertAppBundle, S::low,
                    C::developerIDNotarized, false, ""),
        sampleDylib("libcrypto.3.dylib", "/opt/homebrew/Cellar/openssl@3/3.2.1/lib/libcrypto.3.dylib",
                    K::rpathHijackCandidate, S::info, C::developerIDNotarized, false,
                    "Ścieżka @rpath wskazuje na katalog zapisywalny przez użytkownika."),
    };
    dylib.totalLoadedDylibsScanned = 1284;
    // Written by hand, not counted: it has to equal the number of items passed true above, here
    // libhook, libinject and the libssl-shim proxy. The other two items pass false.
    dylib.suspiciousCount = 3;
    c.system()->setDylibAuditResult(dylib);

    ConfigurationProfilesReport profiles;
    // The total covers more than the list below, which holds only two of the four profiles.
    profiles.totalProfilesCount = 4;
    profiles.isMDMEnrolled = true;
    profiles.hasRootCACertificates = true;
    profiles.hasForcedProxy = true;
    profiles.suspiciousProfiles = {
        sampleProfile(
            "Firmowy Proxy i Certyfikat", "com.example.corp.proxy", "Example Sp. z o.o.", S::critical,
            {QStringLiteral("Profil instaluje certyfikat główny CA (com.apple.security.root). Pozwala "
                            "na podsłuchiwanie szyfrowanego ruchu HTTPS/TLS (ataki MITM)."),
             QStringLiteral("Profil wymusza globalny serwer pośredniczący (Proxy: "
                            "com.apple.proxy.http.global). Cały ruch internetowy może być "
                            "przechwytywany.")}),
        sampleProfile("Filtr Treści", "com.example.filter", nullptr, S::info, {}),
    };
    c.system()->setProfilesReport(profiles);

    // The three downloads cover the ways the source can be known: agent and origin, origin alone,
    // and neither. The second origin is very long, which shows how the row copes with text wider
    // than it.
    c.system()->setQuarantineAuditItems(QList<QuarantineAuditItem>{
        sampleDownload("KeePassXC-2.7.9-x86_64.AppImage", C::developerIDNotarized, "firefox-esr",
                       "https://github.com/keepassxreboot/keepassxc/releases/download/2.7.9/"
                       "KeePassXC-2.7.9-x86_64.AppImage",
                       {}),
        sampleDownload(
            "Faktura_2024_11.pdf.sh", C::unsigned_, nullptr,
            "https://t.me/+a8Fh2kLq0ZkxNTdk/attachments/very/long/path/to/the/file/Faktura_2024_11.pdf.sh",
            {QStringLiteral("Plik z kwarantanny nie posiada żadnego podpisu cyfrowego Apple ani "
                            "dewelopera."),
             QStringLiteral("Plik pobrany ze źródła o wysokim ryzyku: t.me")}),
        sampleDownload("installer.pkg", C::adHoc, nullptr, nullptr,
                       {QStringLiteral("Plik z kwarantanny posiada podpis lokalny (Ad-Hoc / Self-Signed) z "
                                       "pominięciem Apple Developer Program.")}),
    });

    using R = RansomwareIndicatorType;
    RansomwareAuditResult ransomware;
    ransomware.scannedFilesCount = 1873;
    // One item for each of two indicator types, an encrypted file name and a ransom note, against
    // 1873 scanned files.
    ransomware.threats = {
        sampleIndicator("Raport_kwartalny.xlsx.lockbit", R::knownExtension,
                        "Plik o rozszerzeniu stosowanym przez grupy ransomware (entropia: 7.98/8.0)."),
        sampleIndicator(
            "README_LOCKBIT.txt", R::ransomNote,
            "Wykryto plik notatki z instrukcją zapłaty okupu charakterystyczny dla ataku ransomware."),
    };
    c.system()->setRansomwareAuditResult(ransomware);

    using E = SystemExtensionKind;
    SystemExtensionsAuditReport extensions;
    extensions.items = {
        sampleExtension("AppleUSBAudio.kext", "com.apple.driver.AppleUSBAudio", E::kernelExtension,
                        C::appleSystem, {}),
        sampleExtension("com.example.vpn.tunnel.systemextension", "com.example.vpn.tunnel",
                        E::networkExtension, C::adHoc,
                        {QStringLiteral("Rozszerzenie systemowe z podpisem lokalnym (ad-hoc)."),
                         QStringLiteral("Rozszerzenie może być osierocone (brak odpowiadającej aplikacji w "
                                        "/Applications).")}),
        sampleExtension("SoundFlowerDriver.dext", "com.example.soundflower.driver", E::driverExtension,
                        C::developerIDUnnotarized, {}),
    };
    // These two totals have to add up to the list above: one kernel extension, plus the network
    // and the driver extension as two system extensions, makes three items.
    extensions.totalKextsCount = 1;
    extensions.totalSystemExtensionsCount = 2;
    c.system()->setSystemExtensionsReport(extensions);

    SudoersIntegrityReport sudoers;
    // One path ends in a line number and the other names the whole file, so both forms appear in
    // the image. The privileged helpers stay empty here.
    sudoers.sudoersThreats = {
        sampleRule("/etc/sudoers.d/90-deploy:3", "Dyrektywa NOPASSWD: ALL",
                   "Wykryto regułę zezwalającą na wykonanie dowolnego polecenia jako root bez hasła: "
                   "'deploy ALL=(ALL) NOPASSWD: ALL'"),
        sampleRule(
            "/etc/sudoers.d/90-deploy", "Naruszenie restrykcji uprawnień zapisu",
            "Plik 90-deploy posiada uprawnienia zapisu dla grupy lub innych (0664). Powinno być 0440!"),
    };
    c.system()->setSudoersReport(sudoers);
}

/// The same machine after audits that found nothing.
void fillClean(PrivacyHubSampleController& c)
{
    // The scanned totals are set although the lists stay empty, so a section can tell "350
    // libraries checked, none found" from an audit that has not ended.
    DylibAuditResult dylib;
    dylib.totalLoadedDylibsScanned = 350;
    c.system()->setDylibAuditResult(dylib);
    ConfigurationProfilesReport profiles;
    profiles.totalProfilesCount = 5;
    c.system()->setProfilesReport(profiles);
    RansomwareAuditResult ransomware;
    ransomware.scannedFilesCount = 42;
    c.system()->setRansomwareAuditResult(ransomware);
    // Passing an empty report still calls the setter, which the running case never does for
    // extensions.
    c.system()->setSystemExtensionsReport(SystemExtensionsAuditReport());
    SudoersIntegrityReport sudoers;
    // A helper that is not suspicious is listed on purpose: a clean result may still name helpers.
    sudoers.privilegedHelpers = {sampleHelper("com.example.backup.helper", false, {})};
    c.system()->setSudoersReport(sudoers);
}

// In the running case only the dylib and profile sections are marked as loading; the others keep
// the state of a new controller.
enum class Audits { withFindings, clean, running };

// Owns the sample controllers. The screens' callbacks share one instance through shared_ptr, so it
// lives until the last callback is destroyed.
struct Samples
{
    // Holding pointers means that growth of the vector moves only the pointers; the QObject
    // addresses already given to views stay valid.
    std::vector<std::unique_ptr<PrivacyHubSampleController>> controllers;

    // Makes a new controller on each call and keeps the earlier ones. A fresh one matters for the
    // findings screen, whose last step replaces the sudoers report: a reused controller would
    // carry that change into the next showing.
    QVariantMap controller(Audits audits)
    {
        auto c = std::make_unique<PrivacyHubSampleController>();
        switch (audits) {
        case Audits::withFindings:
            fillFindings(*c);
            break;
        case Audits::clean:
            fillClean(*c);
            break;
        case Audits::running:
            c->system()->setLoadingDylibs(true);
            c->system()->setLoadingProfiles(true);
            break;
        }
        controllers.push_back(std::move(c));
        // Read back from the vector because c is null after the move. The variant carries a plain
        // pointer; ownership stays with controllers.
        return {{QStringLiteral("controller"), QVariant::fromValue<QObject*>(controllers.back().get())}};
    }
};

// The section is captured by value, so the step does not depend on the loop variable it came from.
ScreenshotSteps::Step show(PrivacySection section, const QString& image)
{
    return {900,
            [section](QQuickItem* root) {
                // qobject_cast gives null for a null or different object, in which case the
                // section shown stays as it was.
                if (auto* hub =
                        qobject_cast<GuardPrivacyNetworkState*>(root->property("hub").value<QObject*>()))
                    hub->selectSection(section);
            },
            image};
}

// The order here is the order of the steps, and the text is the end of the image name: prefix
// "guard-hub-clean-" with "kext" gives "guard-hub-clean-kext".
constexpr std::pair<PrivacySection, const char*> kSections[] = {
    {PrivacySection::ransomwareEarlyWarning, "ransomware"},
    {PrivacySection::quarantineGatekeeper, "quarantine"},
    {PrivacySection::systemExtensions, "kext"},
    {PrivacySection::sudoersRoot, "sudoers"},
    {PrivacySection::profiles, "profiles"},
    {PrivacySection::dylibAudit, "dylib"},
};

ScreenshotSteps::Screen screen(const std::shared_ptr<Samples>& samples, Audits audits, const QString& prefix)
{
    ScreenshotSteps::Screen s{QStringLiteral("qrc:/zelvix/qml/Guard/GuardPrivacyNetworkView.qml"),
                              [samples, audits] { return samples->controller(audits); },
                              {}};
    for (const auto& [section, image] : kSections)
        s.steps.push_back(show(section, prefix + QLatin1String(image)));
    return s;
}

} // namespace

void PrivacyHubSystemScreenshots::add(ScreenshotRun& run)
{
    auto samples = std::make_shared<Samples>();
    ScreenshotSteps::Screen findings = screen(samples, Audits::withFindings, QStringLiteral("guard-hub-"));
    // Appended after the steps from kSections, so "guard-hub-sudoers" is taken with the rules from
    // fillFindings before this step swaps them out.
    findings.steps.push_back(
        {900,
         [](QQuickItem* root) {
             // The controller is read from the view's own property instead of being captured, as
             // it does not exist yet when this step is queued.
             auto* controller =
                 qobject_cast<PrivacyHubSampleController*>(root->property("controller").value<QObject*>());
             auto* hub = qobject_cast<GuardPrivacyNetworkState*>(root->property("hub").value<QObject*>());
             if (!controller || !hub)
                 return;
             // Replaces the whole report, so the sample rules vanish and only helpers remain.
             controller->system()->setSudoersReport(helpersOnlyReport());
             hub->selectSection(PrivacySection::sudoersRoot);
         },
         QStringLiteral("guard-hub-sudoers-helpers")});
    ScreenshotSteps::add(run, {findings, screen(samples, Audits::clean, QStringLiteral("guard-hub-clean-")),
                               screen(samples, Audits::running, QStringLiteral("guard-hub-empty-"))});
}

} // namespace zelvix
