// One table per enumeration: every case, its raw value and labels byte for byte, the exact
// (case-sensitive) raw-value matching, and the JSON string coding.

#include "BrowserType.h"
#include "CodeSignStatus.h"
#include "DylibThreatCategory.h"
#include "FindingCategory.h"
#include "GuardJson.h"
#include "NetworkFirewallVerdict.h"
#include "NetworkSocketProtocol.h"
#include "NetworkSocketState.h"
#include "PrivacyDeviceType.h"
#include "ScanPhase.h"
#include "TCCPermissionCategory.h"
#include "ThreatSeverity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

using namespace zelvix;

namespace {

// One expected row of a table. The texts are written out by hand rather than taken from the kit,
// so a changed raw value or label fails against them. `labels` stays empty for enumerations
// checked by raw value alone; such rows must not go to `expectLabels`, whose `at()` would throw.
template <class E> struct EnumRow
{
    E value;
    const char* raw;
    std::vector<const char*> labels; // in the order of the Part's columns
};

// The tables hold Polish letters as UTF-8 bytes. A Latin-1 reading would turn the two bytes of "Ś"
// in "Średni" into two characters, and the comparison would fail.
QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// Raw values both ways, the JSON string coding, refused raw values, and (when given) `allCases`.
template <class E, size_t N = 0>
void expectRawValues(const char* typeName, const std::vector<EnumRow<E>>& rows, QString (*rawValue)(E),
                     std::optional<E> (*fromRawValue)(const QString&),
                     const std::vector<const char*>& refused, const std::array<E, N>* allCases = nullptr)
{
    // Without the last argument N falls back to 0, the pointer is null and this block is skipped;
    // the order of the rows then goes unchecked.
    if (allCases) {
        // Fatal on purpose: the loop below indexes both lists by the same `i`, so unequal sizes
        // would read past the end of one. The assertion leaves only this helper, and the calling
        // test carries on with its next statement.
        ASSERT_EQ(allCases->size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ((*allCases)[i], rows[i].value) << "case " << i;
    }
    for (const EnumRow<E>& row : rows) {
        // Adds the raw value to every failure message in this iteration, because the expectations
        // below don't say which row they belong to.
        SCOPED_TRACE(row.raw);
        EXPECT_EQ(rawValue(row.value), utf8(row.raw));
        EXPECT_EQ(fromRawValue(utf8(row.raw)), row.value);
        // Both sides go through the same writer, so this compares the coded strings, with quoting
        // and escaping included, without fixing the escape style here.
        EXPECT_EQ(platform::JsonWriter::write(rawValue(row.value)),
                  platform::JsonWriter::write(platform::JsonValue(utf8(row.raw))));
        // The JSON reader is handed the same parser that was tested directly above, so a failure
        // here alone points at `readEnum`.
        EXPECT_EQ(GuardJson::readEnum(QJsonValue(utf8(row.raw)), {}, typeName, fromRawValue), row.value);
    }
    // These are near misses: wrong letter case, a label in place of the raw value, stray spaces,
    // the empty string. Each must give no value from the parser and an exception from the JSON
    // reader.
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(fromRawValue(utf8(text)).has_value());
        // Written out instead of using a throw assertion because the error's kind is checked too.
        // `ADD_FAILURE` records and does not throw, so it can't land in the catch; an exception of
        // another type leaves the helper and fails the test.
        try {
            GuardJson::readEnum(QJsonValue(utf8(text)), {}, typeName, fromRawValue);
            ADD_FAILURE() << "decoded a refused raw value";
        } catch (const GuardModelDecodingError& error) {
            EXPECT_EQ(error.kind(), GuardModelDecodingError::Kind::dataCorrupted);
        }
    }
}

// Compares one label column with what `label` returns for each case. `Label` is a free template
// parameter, so a kit function or a lambda adapting a non-string property both fit. `at()` makes a
// missing column throw instead of reading out of bounds.
template <class E, class Label>
void expectLabels(const std::vector<EnumRow<E>>& rows, size_t column, Label label)
{
    for (const EnumRow<E>& row : rows)
        EXPECT_EQ(label(row.value), utf8(row.labels.at(column))) << row.raw;
}

} // namespace

TEST(GuardEnumerationsTest, ThreatSeverity)
{
    // Rows follow the order of `allCases`, which is compared index by index; swapping two rows
    // fails even if both are correct.
    const std::vector<EnumRow<ThreatSeverity>> rows = {
        {ThreatSeverity::info, "info", {"Informacja"}},        {ThreatSeverity::low, "low", {"Niski"}},
        {ThreatSeverity::medium, "medium", {"Średni"}},        {ThreatSeverity::high, "high", {"Wysoki"}},
        {ThreatSeverity::critical, "critical", {"Krytyczny"}},
    };
    // "Critical" differs only in case, "Krytyczny" is the label of the same case, and the two
    // padded forms show that nothing is trimmed before matching.
    expectRawValues("ThreatSeverity", rows, ThreatSeverities::rawValue, ThreatSeverities::fromRawValue,
                    {"Critical", "Krytyczny", " critical", "critical ", ""}, &ThreatSeverities::allCases);
    expectLabels(rows, 0, ThreatSeverities::displayName);
}

TEST(GuardEnumerationsTest, ThreatSeverityOrdersByDeclaration)
{
    // Starts out of order so that the sort has work to do. Ordering by raw text would put
    // "critical" first and "medium" last, so the expected result holds only for an order by
    // severity.
    std::vector<ThreatSeverity> list = {ThreatSeverity::medium, ThreatSeverity::info,
                                        ThreatSeverity::critical, ThreatSeverity::low};
    EXPECT_EQ(*std::max_element(list.begin(), list.end()), ThreatSeverity::critical);
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector{ThreatSeverity::info, ThreatSeverity::low, ThreatSeverity::medium,
                                 ThreatSeverity::critical}));
    EXPECT_GT(ThreatSeverity::high, ThreatSeverity::medium);
    // A value must not be less than itself: `std::sort` and `std::max_element` require a strict
    // ordering, and `<=` semantics here would make sorting undefined.
    EXPECT_FALSE(ThreatSeverity::info < ThreatSeverity::info);
    EXPECT_LE(ThreatSeverity::info, ThreatSeverity::info);
}

TEST(GuardEnumerationsTest, FindingCategory)
{
    // Raw value first, label second. The position in this array matters, because the loop below
    // turns it into the enumerator.
    const char* const labels[][2] = {
        {"userLaunchAgent", "Agent użytkownika (LaunchAgent)"},
        {"systemLaunchAgent", "Globalny agent systemu (LaunchAgent)"},
        {"systemLaunchDaemon", "Demon systemowy (LaunchDaemon)"},
        {"loginItem", "Element logowania (Login Item)"},
        {"cronJob", "Zadanie harmonogramu (Cron Job)"},
        {"periodicScript", "Skrypt okresowy (Periodic)"},
        {"shellProfile", "Profil powłoki (Shell Startup)"},
        {"browserExtension", "Rozszerzenie przeglądarki"},
        {"malwareSignature", "Sygnatura złośliwego oprogramowania"},
        {"suspiciousEntropy", "Podejrzana entropia / Obfuskacja"},
        {"invalidCodeSignature", "Nieprawidłowy podpis cyfrowy"},
        {"orphanedService", "Osierocona usługa w tle"},
        {"authorizationPlugin", "Wtyczka autoryzacji (SecurityAgent)"},
        {"directoryServicePlugin", "Wtyczka usług katalogowych"},
        {"eventRule", "Reguła zdarzeń emond (Event Rule)"},
        {"logInOutHook", "Skrypt logowania/wylogowania (Hook)"},
        {"dylibInsert", "Wstrzyknięcie biblioteki (DYLD_INSERT)"},
        {"dylibProxy", "Biblioteka proxy / Hijacking (Dylib Proxy)"},
        {"dockTilePlugin", "Wtyczka DockTile (Dock Tile Plugin)"},
        {"suspiciousNetworkSocket", "Podejrzany nasłuch / połączenie sieciowe"},
        {"excessivePermission", "Nadmiarowe uprawnienia TCC"},
        {"hardwareAccessPrivacy", "Dostęp do kamery / mikrofonu"},
        {"suspiciousProcessActivity", "Podejrzany proces / Anomalia RCE"},
        {"preferencePane", "Panel preferencji (Preference Pane)"},
        {"screenSaver", "Wygaszacz ekranu (Screen Saver)"},
        {"audioPlugin", "Wtyczka audio (Audio HAL Plugin)"},
        {"quicklookPlugin", "Wtyczka podglądu QuickLook (QuickLook Plugin)"},
        {"spotlightImporter", "Importer wyszukiwania Spotlight (Spotlight Importer)"},
        {"systemExtension", "Rozszerzenie systemowe (System Extension)"},
        {"kernelExtension", "Rozszerzenie jądra (Kernel Extension kext)"},
        {"startupScript", "Skrypt startowy systemu (Startup Item / rc.local)"},
        {"internetPlugin", "Wtyczka internetowa (Internet Plug-In)"},
        {"appExtension", "Rozszerzenie aplikacji (App Extension / PluginKit)"},
        {"configurationProfile", "Profil konfiguracyjny MDM / Certyfikat CA"},
        {"dnsIntegrityThreat", "Anomalia integralności DNS / Pliku hosts"},
        {"packedBinary", "Spakowany plik Mach-O (UPX/MPRESS)"},
        {"rpathHijacking", "Podatność RPATH Hijacking"},
        {"memoryWXViolation", "Naruszenie W^X (Prawa zapisu i wykonania)"},
        {"quarantineUnsigned", "Niepodpisany plik z kwarantanny sieciowej"},
        {"ransomwareActivity", "Podejrzenie Ransomware / Masowe szyfrowanie"},
        {"usbRemovableThreat", "Zagrożenie na nośniku USB / DMG"},
        {"sudoersIntegrityViolation", "Naruszenie uprawnień /etc/sudoers lub root"},
        {"privilegedHelperAbuse", "Podejrzany demon PrivilegedHelperTool"},
    };
    // Stops the test when a pair is added or dropped, before indices are cast to enumerators that
    // may not exist. A new category needs its pair at the matching position and a new count here.
    ASSERT_EQ(std::size(labels), 43u);
    std::vector<EnumRow<FindingCategory>> rows;
    // The case comes from the index, so the enumerators must be numbered from 0 without gaps, in
    // table order. Index 2, for example, must be the case whose raw value is "systemLaunchDaemon";
    // a category inserted in the middle shifts every later row.
    for (size_t i = 0; i < std::size(labels); ++i)
        rows.push_back({FindingCategory(i), labels[i][0], {labels[i][1]}});
    expectRawValues("FindingCategory", rows, FindingCategories::rawValue, FindingCategories::fromRawValue,
                    {"UserLaunchAgent", "Agent użytkownika (LaunchAgent)", "user_launch_agent", ""},
                    &FindingCategories::allCases);
    expectLabels(rows, 0, FindingCategories::displayName);
    // The rows were built from numbers, so no enumerator name has been tied to its position yet.
    // Naming the first and last case pins both ends of the range.
    EXPECT_EQ(FindingCategories::allCases.front(), FindingCategory::userLaunchAgent);
    EXPECT_EQ(FindingCategories::allCases.back(), FindingCategory::privilegedHelperAbuse);
}

TEST(GuardEnumerationsTest, CodeSignStatus)
{
    // The second column is the trust answer as text. Only the first three statuses are trusted; a
    // Developer ID signature without notarization is not.
    const std::vector<EnumRow<CodeSignStatus>> rows = {
        {CodeSignStatus::appleSystem, "appleSystem", {"Apple System (Zaufany)", "true"}},
        {CodeSignStatus::appStore, "appStore", {"Mac App Store (Zaufany)", "true"}},
        {CodeSignStatus::developerIDNotarized,
         "developerIDNotarized",
         {"Developer ID (Notaryzowany)", "true"}},
        {CodeSignStatus::developerIDUnnotarized,
         "developerIDUnnotarized",
         {"Developer ID (Brak notaryzacji)", "false"}},
        {CodeSignStatus::adHoc, "adHoc", {"Podpis ad-hoc (Lokalny)", "false"}},
        {CodeSignStatus::selfSigned, "selfSigned", {"Certyfikat własny (Niezaufany)", "false"}},
        {CodeSignStatus::invalidSignature,
         "invalidSignature",
         {"Uszkodzona sygnatura (Zagrożenie!)", "false"}},
        {CodeSignStatus::unsigned_, "unsigned", {"Brak podpisu cyfrowego", "false"}},
    };
    // The enumerator ends in an underscore because `unsigned` is a C++ keyword. The raw value has
    // none, so "unsigned_" must be refused; "adhoc" fails on the capital H of "adHoc".
    expectRawValues("CodeSignStatus", rows, CodeSignStatuses::rawValue, CodeSignStatuses::fromRawValue,
                    {"unsigned_", "Unsigned", "adhoc", ""}, &CodeSignStatuses::allCases);
    expectLabels(rows, 0, CodeSignStatuses::displayName);
    // Turns the boolean into the table's wording so that the shared label check can compare it
    // with column 1.
    expectLabels(rows, 1, [](CodeSignStatus s) {
        return QString::fromLatin1(CodeSignStatuses::isTrusted(s) ? "true" : "false");
    });
}

TEST(GuardEnumerationsTest, ScanPhase)
{
    const std::vector<EnumRow<ScanPhase>> rows = {
        {ScanPhase::idle, "idle", {"Gotowy do skanowania"}},
        {ScanPhase::preparing, "preparing", {"Przygotowywanie bazy..."}},
        {ScanPhase::enumeratingPersistence,
         "enumeratingPersistence",
         {"Weryfikacja autostartu i persystencji..."}},
        {ScanPhase::validatingSignatures, "validatingSignatures", {"Sprawdzanie podpisów cyfrowych..."}},
        {ScanPhase::evaluatingSignatures, "evaluatingSignatures", {"Analiza sygnatur i reguł YARA..."}},
        {ScanPhase::scanningFileSystem, "scanningFileSystem", {"Głębokie skanowanie plików..."}},
        {ScanPhase::finalizing, "finalizing", {"Finalizowanie raportu..."}},
        {ScanPhase::completed, "completed", {"Skanowanie zakończone pomyślnie"}},
        {ScanPhase::cancelled, "cancelled", {"Skanowanie anulowane"}},
        {ScanPhase::failed, "failed", {"Wystąpił błąd podczas skanowania"}},
    };
    // No `allCases` is passed, so the row order is not verified here. The one-l spelling
    // "canceled" is refused, as is the phase's own label.
    expectRawValues("ScanPhase", rows, ScanPhases::rawValue, ScanPhases::fromRawValue,
                    {"Cancelled", "canceled", "Skanowanie anulowane", ""});
    expectLabels(rows, 0, ScanPhases::displayName);
    // The label check above would still pass if table and code both switched to the single
    // ellipsis character U+2026; this one would fail.
    EXPECT_FALSE(ScanPhases::displayName(ScanPhase::preparing).contains(QChar(0x2026))); // three full stops
}

TEST(GuardEnumerationsTest, PrivacyDeviceType)
{
    // The columns are the display name and the image name. The display name also serves as the
    // fallback label in the device label test below.
    const std::vector<EnumRow<PrivacyDeviceType>> rows = {
        {PrivacyDeviceType::microphone, "microphone", {"Mikrofon", "mic.fill"}},
        {PrivacyDeviceType::camera, "camera", {"Kamera", "video.fill"}},
    };
    expectRawValues("PrivacyDeviceType", rows, PrivacyDeviceTypes::rawValue, PrivacyDeviceTypes::fromRawValue,
                    {"Mikrofon", "Camera", ""});
    expectLabels(rows, 0, PrivacyDeviceTypes::displayName);
    expectLabels(rows, 1, PrivacyDeviceTypes::systemImageName);
}

TEST(GuardEnumerationsTest, PrivacyDeviceLabelNamesTheCameraPresentOrItsKind)
{
    // Pairs of the reported name and the expected label. Outer whitespace goes, so "  HD Webcam\n"
    // becomes "HD Webcam", while inner text such as ": Integrated C" is kept. A name that is empty
    // once trimmed, such as " \t ", gives way to the kind's own name, "Kamera".
    const std::pair<const char*, const char*> cameras[] = {
        {"Integrated Camera: Integrated C", "Integrated Camera: Integrated C"},
        {"  HD Webcam\n", "HD Webcam"},
        {"", "Kamera"},
        {" \t ", "Kamera"},
    };
    for (const auto& [name, expected] : cameras)
        EXPECT_EQ(PrivacyDeviceTypes::deviceLabel(PrivacyDeviceType::camera, QString::fromUtf8(name)),
                  QString::fromUtf8(expected))
            << name;
    // The microphone watch's name is its own label, not a device's.
    for (const char* name : {"Wbudowany mikrofon systemowy", ""})
        EXPECT_EQ(PrivacyDeviceTypes::deviceLabel(PrivacyDeviceType::microphone, QString::fromUtf8(name)),
                  QStringLiteral("Mikrofon"))
            << name;
}

TEST(GuardEnumerationsTest, TCCPermissionCategory)
{
    // The columns are the display name, the tccutil service, the icon and the settings anchor. The
    // service is the raw value without "kTCCService", but the anchor can't be derived from it:
    // AddressBook leads to Privacy_Contacts, Calendar to the plural Privacy_Calendars, and
    // SystemPolicyAllFiles to Privacy_AllFiles.
    const std::vector<EnumRow<TCCPermissionCategory>> rows = {
        {TCCPermissionCategory::camera,
         "kTCCServiceCamera",
         {"Dostęp do kamery", "Camera", "video", "Privacy_Camera"}},
        {TCCPermissionCategory::microphone,
         "kTCCServiceMicrophone",
         {"Dostęp do mikrofonu", "Microphone", "mic", "Privacy_Microphone"}},
        {TCCPermissionCategory::screenCapture,
         "kTCCServiceScreenCapture",
         {"Nagrywanie ekranu", "ScreenCapture", "display", "Privacy_ScreenCapture"}},
        {TCCPermissionCategory::accessibility,
         "kTCCServiceAccessibility",
         {"Funkcje dostępności (Accessibility)", "Accessibility", "hand.tap", "Privacy_Accessibility"}},
        {TCCPermissionCategory::fullDiskAccess,
         "kTCCServiceSystemPolicyAllFiles",
         {"Pełny dostęp do dysku (FDA)", "SystemPolicyAllFiles", "externaldrive.badge.shield",
          "Privacy_AllFiles"}},
        {TCCPermissionCategory::inputMonitoring,
         "kTCCServiceListenEvent",
         {"Monitorowanie klawiatury (Keylogger)", "ListenEvent", "keyboard", "Privacy_ListenEvent"}},
        {TCCPermissionCategory::addressBook,
         "kTCCServiceAddressBook",
         {"Kontakty", "AddressBook", "person.crop.square", "Privacy_Contacts"}},
        {TCCPermissionCategory::calendar,
         "kTCCServiceCalendar",
         {"Kalendarz", "Calendar", "calendar", "Privacy_Calendars"}},
    };
    // Refuses the enumerator's name, a well-formed service name that is not in the table, and a
    // known one with a trailing space.
    expectRawValues("TCCPermissionCategory", rows, TCCPermissionCategories::rawValue,
                    TCCPermissionCategories::fromRawValue,
                    {"camera", "kTCCServicePhotos", "kTCCServiceCamera ", ""},
                    &TCCPermissionCategories::allCases);
    expectLabels(rows, 0, TCCPermissionCategories::displayName);
    expectLabels(rows, 1, TCCPermissionCategories::tccutilServiceName);
    expectLabels(rows, 2, TCCPermissionCategories::iconName);
    // Checks the fixed front of the URL here and returns the rest for comparison with column 3, so
    // the table holds only anchors. The checks are `EXPECT` because fatal assertions can't be used
    // in a lambda that returns a value. With no URL the text is empty, `mid` returns an empty
    // string, and the column comparison fails as well.
    expectLabels(rows, 3, [](TCCPermissionCategory c) {
        const std::optional<QUrl> url = TCCPermissionCategories::settingsURL(c);
        EXPECT_TRUE(url.has_value());
        const QString prefix = QStringLiteral("x-apple.systempreferences:com.apple.preference.security?");
        const QString text = url ? url->toString() : QString();
        EXPECT_TRUE(text.startsWith(prefix)) << text.toStdString();
        return text.mid(prefix.size());
    });
}

TEST(GuardEnumerationsTest, NetworkSocketProtocol)
{
    // The label lists are empty because only raw values are checked. The upper-case form is the
    // only one accepted: "tcp" and "Tcp" give no value.
    expectRawValues<NetworkSocketProtocol>(
        "NetworkSocketProtocol",
        {{NetworkSocketProtocol::tcp, "TCP", {}}, {NetworkSocketProtocol::udp, "UDP", {}}},
        NetworkSocketProtocols::rawValue, NetworkSocketProtocols::fromRawValue, {"tcp", "udp", "Tcp", ""});
}

TEST(GuardEnumerationsTest, NetworkSocketState)
{
    // `other` is reached only through its own raw value "OTHER"; unknown text gives no value
    // instead of falling back to it. "(LISTEN)" is refused too, so a caller holding the
    // parenthesised form has to strip it before matching.
    expectRawValues<NetworkSocketState>("NetworkSocketState",
                                        {{NetworkSocketState::listen, "LISTEN", {}},
                                         {NetworkSocketState::established, "ESTABLISHED", {}},
                                         {NetworkSocketState::timeWait, "TIME_WAIT", {}},
                                         {NetworkSocketState::closeWait, "CLOSE_WAIT", {}},
                                         {NetworkSocketState::other, "OTHER", {}}},
                                        NetworkSocketStates::rawValue, NetworkSocketStates::fromRawValue,
                                        {"(LISTEN)", "listen", "Listen", "timeWait", ""});
}

TEST(GuardEnumerationsTest, NetworkFirewallVerdict)
{
    // The raw values are the Polish sentences themselves, so rewording one changes the coded JSON
    // and makes text written earlier undecodable. The enumerator names are refused, and case
    // matters for letters such as "Ż" as well.
    expectRawValues<NetworkFirewallVerdict>(
        "NetworkFirewallVerdict",
        {{NetworkFirewallVerdict::trustedSystem, "Zaufana usługa Apple", {}},
         {NetworkFirewallVerdict::trustedDeveloper, "Podpisany Developer ID", {}},
         {NetworkFirewallVerdict::untrustedAlert, "Niepodpisany program (Wymaga uwagi)", {}},
         {NetworkFirewallVerdict::suspiciousThreat, "Zagrożenie sieciowe (Blokuj)", {}}},
        NetworkFirewallVerdicts::rawValue, NetworkFirewallVerdicts::fromRawValue,
        {"suspiciousThreat", "trustedSystem", "zaufana usługa apple", "ZAGROŻENIE SIECIOWE (BLOKUJ)", ""});
}

TEST(GuardEnumerationsTest, BrowserType)
{
    // Display name and icon name per browser. The raw value is the short lower-case word, so for
    // Edge both "Edge" and the full "Microsoft Edge" are refused below.
    const std::vector<EnumRow<BrowserType>> rows = {
        {BrowserType::safari, "safari", {"Safari", "safari"}},
        {BrowserType::chrome, "chrome", {"Google Chrome", "globe"}},
        {BrowserType::brave, "brave", {"Brave Browser", "shield.fill"}},
        {BrowserType::edge, "edge", {"Microsoft Edge", "network"}},
        {BrowserType::arc, "arc", {"Arc Browser", "circle.grid.cross.fill"}},
        {BrowserType::firefox, "firefox", {"Mozilla Firefox", "flame.fill"}},
    };
    expectRawValues("BrowserType", rows, BrowserTypes::rawValue, BrowserTypes::fromRawValue,
                    {"Microsoft Edge", "Edge", "chromium", ""}, &BrowserTypes::allCases);
    expectLabels(rows, 0, BrowserTypes::displayName);
    expectLabels(rows, 1, BrowserTypes::iconName);
}

TEST(GuardEnumerationsTest, DylibThreatCategory)
{
    // No labels are listed because the raw value doubles as the display text.
    const std::vector<EnumRow<DylibThreatCategory>> rows = {
        {DylibThreatCategory::envInsertLaunchItem, "Zmienna DYLD_INSERT w LaunchDaemon/Agent", {}},
        {DylibThreatCategory::envInsertAppBundle, "Zmienna DYLD_INSERT w aplikacji (.app)", {}},
        {DylibThreatCategory::loadedFromTemporaryDir, "Załadowana biblioteka z katalogu tymczasowego", {}},
        {DylibThreatCategory::loadedUnsignedDylib, "Niepodpisana biblioteka w pamięci procesu", {}},
        {DylibThreatCategory::reexportProxy, "Biblioteka proxy (LC_REEXPORT_DYLIB)", {}},
        {DylibThreatCategory::rpathHijackCandidate, "Podatność RPATH / Dylib Hijacking", {}},
    };
    expectRawValues("DylibThreatCategory", rows, DylibThreatCategories::rawValue,
                    DylibThreatCategories::fromRawValue,
                    {"reexportProxy", "envInsertAppBundle", "biblioteka proxy (LC_REEXPORT_DYLIB)", ""},
                    &DylibThreatCategories::allCases);
    // Ties the display name to the raw value directly, so a label that drifts away from the coded
    // text fails here.
    for (const auto& row : rows)
        EXPECT_EQ(DylibThreatCategories::displayName(row.value), DylibThreatCategories::rawValue(row.value));
}
