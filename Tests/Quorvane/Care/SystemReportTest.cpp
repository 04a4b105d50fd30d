/*
 * Checks the Markdown system report, from its wording to the saved file. Fixed facts for a laptop
 * and a desktop are turned into text and compared with golden reports, tried at boundary values
 * and read again in English. Other tests run the gathering step, first on fake sources and then on
 * this machine's own, where Qt's warnings about threads are watched. Saving under a time-stamped
 * name is tested apart from that. Tests that look for fixed wording in a report set the language
 * first, because the text follows it.
 */
#include "network/DNSResolverTable.h"
#include "EventWait.h"
#include "FileFixture.h"
#include "InLanguage.h"
#include "DiskBenchmarkPresenter.h"
#include "SystemReportExporter.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QMutex>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace zelvix;
using namespace zelvix::test;

namespace {

// The type comes from the real classifier, so the labels in the golden report also check how names
// are classified.
APFSSnapshotItem snapshot(const char* name)
{
    APFSSnapshotItem item;
    item.name = QString::fromUtf8(name);
    item.id = item.name;
    item.type = APFSSnapshotTypes::classify(item.name);
    return item;
}

// Without Wi-Fi the function returns early and leaves the gateway, the pings and the Wi-Fi fields
// at their defaults. The desktop report shows these gaps as dashes or as "Brak". The resolver
// entries are filled in for both machines.
NetworkDoctorReport network(bool wifi)
{
    NetworkDoctorReport report;
    report.dnsBenchmark = DNSResolverTable::loopbackAddresses().entries();
    if (!wifi) {
        report.activeInterface = QStringLiteral("enp3s0");
        return report;
    }
    report.activeInterface = QStringLiteral("wlp2s0");
    report.gatewayIP = QStringLiteral("127.0.0.1");
    report.isConnected = true;
    // The pings have two decimals to show the rounding to one: 2.04 becomes 2.0, 11.26 becomes
    // 11.3 and 17.91 becomes 17.9.
    report.gatewayPingMs = 2.04;
    report.cloudflarePingMs = 11.26;
    report.googlePingMs = 17.91;
    report.wifiSSID = QStringLiteral("Dom-5G");
    report.wifiRSSI = -58;
    report.wifiPHYMode = QStringLiteral("802.11ax");
    report.wifiTxRate = 866;
    return report;
}

// The full case: battery, adapter, disk, snapshots and Wi-Fi all have values. Other tests copy it
// and change single fields, so a new value here also moves the golden text and the boundary
// checks.
SystemReportFacts laptop()
{
    SystemReportFacts facts;
    facts.generatedAt = QDateTime(QDate(2025, 3, 7), QTime(14, 22, 5));
    facts.hostName = QStringLiteral("studio-7");
    facts.operatingSystemVersion = QStringLiteral("Debian GNU/Linux 12 (bookworm) (6.1.0-18-amd64)");
    facts.processorCount = 8;
    // The sum is 266759.9 seconds. That is 74 whole hours (266400) and 359.9 seconds, which the
    // report gives as 5 minutes; the last 59.9 seconds are dropped, not rounded up to a sixth
    // minute. Days are folded into the hours.
    facts.uptimeSeconds = 3 * 86400 + 2 * 3600 + 5 * 60 + 59.9;
    facts.battery.hasBattery = true;
    facts.battery.currentChargePercent = 87;
    facts.battery.isPluggedIn = true;
    facts.battery.healthPercentage = 80;
    facts.battery.maxCapacityMAh = 4382;
    facts.battery.designCapacityMAh = 5103;
    facts.battery.cycleCount = 212;
    facts.battery.designCycleCount = 1000;
    // Temperature is written with one decimal, so 30.46 reads 30.5, while the voltage below gets
    // two and 12.3 reads 12.30.
    facts.battery.temperatureCelsius = 30.46;
    facts.battery.voltageVolts = 12.3;
    facts.battery.adapterWatts = 30;
    facts.smartStatus = SmartStatus::verified();
    facts.rootDisk = DiskHardwareInfo{QStringLiteral("Samsung SSD 980"), std::nullopt, QStringLiteral("ext4")};
    // Seven snapshots against a list that stops at five: the report counts all 7, two of them from
    // Time Machine, but the sixth and seventh names must not appear.
    facts.snapshots = {snapshot("com.apple.TimeMachine.2025-03-07-140000.local"),
                       snapshot("com.apple.os.update-ABCDEF"),
                       snapshot("manual-before-upgrade"),
                       snapshot("com.apple.TimeMachine.2025-03-06-140000.local"),
                       snapshot("com.apple.os.update-123456"),
                       snapshot("sixth-not-listed"),
                       snapshot("seventh-not-listed")};
    facts.network = network(true);
    return facts;
}

// The sparse case: the battery and the root disk are left unset. The report then has a single line
// for the battery section and no line for the system drive.
SystemReportFacts desktop()
{
    SystemReportFacts facts;
    // A one-digit day and hour show that the day is written without padding ("1 grudnia") and the
    // hour with it ("09:05:00").
    facts.generatedAt = QDateTime(QDate(2026, 12, 1), QTime(9, 5, 0));
    facts.hostName = QStringLiteral("tower");
    facts.operatingSystemVersion = QStringLiteral("Debian GNU/Linux 12 (bookworm) (6.1.0-18-amd64)");
    facts.processorCount = 16;
    // One second short of a minute, so the report must say 0 hours and 0 minutes.
    facts.uptimeSeconds = 59;
    facts.smartStatus = SmartStatus::noData();
    facts.network = network(false);
    // The USB sentry alone is enough for the report to call the protection active.
    facts.shield.isUSBSentryActive = true;
    facts.shield.activeThreatsCount = 3;
    return facts;
}

// Compared byte for byte, so every blank line counts, including the double one after the snapshot
// list. The text starts right after the opening parenthesis and ends without a line break. An
// editor that trims or reflows it breaks the test.
const char* const kLaptopReport = R"md(# 📋 Raport Stanu i Zdrowia Komputera — Zelvix Audit
**Data wygenerowania:** 7 marca 2025 14:22:05
**Komputer:** studio-7 | **System:** Debian GNU/Linux 12 (bookworm) (6.1.0-18-amd64)
**Czas pracy (Uptime):** 74 godz. 5 min. | **Rdzenie CPU:** 8

---

## 1. 🔋 Kondycja Baterii i Zasilanie
- **Poziom naładowania:** 87% (Zasilacz podłączony)
- **Zdrowie ogniwa:** 80% (Normalna (Dobra kondycja))
- **Pojemność:** 4382 / 5103 mAh
- **Cykle ładowania:** 212 / 1000
- **Temperatura ogniwa:** 30.5 °C
- **Napięcie:** 12.30 V
- **Zasilacz:** 30W USB-C PD
- **Tryb niskiego zużycia energii (Low Power Mode):** Wyłączony

---

## 2. 💾 Pamięć Masowa i Systemy Plików
- **Status S.M.A.R.T. dysku systemowego:** Verified (Dysk sprawny)
- **Dysk systemowy:** Samsung SSD 980 (ext4)
- **Wykryte lokalne migawki APFS:** 7 (Time Machine: 2)
- **Lista migawek:**
  - `com.apple.TimeMachine.2025-03-07-140000.local` (Time Machine)
  - `com.apple.os.update-ABCDEF` (Aktualizacja macOS)
  - `manual-before-upgrade` (Inna migawka APFS)
  - `com.apple.TimeMachine.2025-03-06-140000.local` (Time Machine)
  - `com.apple.os.update-123456` (Aktualizacja macOS)


---

## 3. 🌐 Diagnostyka Połączenia Sieciowego i Wi-Fi
- **Aktywny interfejs:** wlp2s0
- **Brama domyślna:** 127.0.0.1 (Ping: 2.0 ms)
- **Opóźnienie do Cloudflare DNS (127.0.0.2):** 11.3 ms
- **Opóźnienie do Google DNS (127.0.0.3):** 17.9 ms
- **Sieć Wi-Fi (SSID):** Dom-5G
- **Siła sygnału Wi-Fi (RSSI):** -58 dBm (Bardzo dobry sygnał (-58 dBm))
- **Standard bezprzewodowy:** 802.11ax
- **Przepustowość linku (Link Rate):** 866 Mbps

---

## 4. 🛡️ Tarcza Ochronna Zelvix Guard
- **Stan ochrony:** Wyłączony
- **Integralność systemu:** Baza procesów i persystencji zweryfikowana
- **Wykryte zagrożenia:** 0 aktywnych infekcji

---
*Raport wygenerowany automatycznie przez aplikację Zelvix dla systemu Linux.*)md";

// Holds the shorter forms for missing data: a wired connection drops the signal, standard and link
// rate lines, and missing snapshots get one sentence instead of a count and a list.
const char* const kDesktopReport = R"md(# 📋 Raport Stanu i Zdrowia Komputera — Zelvix Audit
**Data wygenerowania:** 1 grudnia 2026 09:05:00
**Komputer:** tower | **System:** Debian GNU/Linux 12 (bookworm) (6.1.0-18-amd64)
**Czas pracy (Uptime):** 0 godz. 0 min. | **Rdzenie CPU:** 16

---

## 1. 🔋 Kondycja Baterii i Zasilanie
- Urządzenie stacjonarne (brak akumulatora litowo-jonowego).


---

## 2. 💾 Pamięć Masowa i Systemy Plików
- **Status S.M.A.R.T. dysku systemowego:** Brak danych S.M.A.R.T.
- **Lokalne migawki:** niedostępne w tym systemie

---

## 3. 🌐 Diagnostyka Połączenia Sieciowego i Wi-Fi
- **Aktywny interfejs:** enp3s0
- **Brama domyślna:** Brak (Ping: —)
- **Opóźnienie do Cloudflare DNS (127.0.0.2):** —
- **Opóźnienie do Google DNS (127.0.0.3):** —
- **Sieć Wi-Fi (SSID):** Połączenie przewodowe/brak

---

## 4. 🛡️ Tarcza Ochronna Zelvix Guard
- **Stan ochrony:** Aktywny
- **Integralność systemu:** Baza procesów i persystencji zweryfikowana
- **Wykryte zagrożenia:** 3 aktywnych infekcji

---
*Raport wygenerowany automatycznie przez aplikację Zelvix dla systemu Linux.*)md";

/// Runs the rest of a test under the Polish C locale, whose decimal separator is a comma.
class PolishCLocale
{
public:
    // Calling setlocale with a null name only asks for the current locale. The answer is copied
    // into a string because a later setlocale call may overwrite the buffer it points to. If the
    // Polish locale is not installed, the second call changes nothing.
    PolishCLocale() : m_previous(std::setlocale(LC_ALL, nullptr)) { std::setlocale(LC_ALL, "pl_PL.UTF-8"); }
    ~PolishCLocale() { std::setlocale(LC_ALL, m_previous.c_str()); }

private:
    std::string m_previous;
};

TEST(SystemReportTest, GoldenReportsByteForByte)
{
    const InLanguage polish(AppLanguage::polish);
    // Both passes expect the same bytes: numbers such as 12.30 must keep their point even when the
    // C locale would write a comma. The loop variable hides the language object of the same name,
    // which stays in force.
    for (bool polish : {false, true}) {
        // The optional ends with each pass and restores the former locale, even though only the
        // second pass fills it.
        std::optional<PolishCLocale> locale;
        if (polish)
            locale.emplace();
        EXPECT_EQ(SystemReportExporter::markdown(laptop()).toStdString(), kLaptopReport) << "pl: " << polish;
        EXPECT_EQ(SystemReportExporter::markdown(desktop()).toStdString(), kDesktopReport)
            << "pl: " << polish;
    }
}

TEST(SystemReportTest, BatteryAndShieldBoundaries)
{
    const InLanguage polish(AppLanguage::polish);
    // Each pair sits on either side of a limit: 80 is the lowest value called normal, 70 the
    // lowest called moderate, and 69 already asks for service.
    const struct
    {
        int health;
        const char* verdict;
    } healths[] = {{80, "80% (Normalna (Dobra kondycja))"},
                   {79, "79% (Umiarkowane zużycie)"},
                   {70, "70% (Umiarkowane zużycie)"},
                   {69, "69% (Zalecany serwis)"}};
    for (const auto& c : healths) {
        SystemReportFacts facts = laptop();
        facts.battery.healthPercentage = c.health;
        EXPECT_TRUE(SystemReportExporter::markdown(facts).contains(QString::fromUtf8(c.verdict))) << c.health;
    }

    SystemReportFacts facts = laptop();
    facts.battery.adapterWatts = 0;
    facts.battery.isPluggedIn = false;
    facts.battery.isLowPowerModeEnabled = true;
    facts.snapshots.clear();
    facts.shield.activeThreatsCount = 1;
    const QString text = SystemReportExporter::markdown(facts);
    // An adapter of 0 watts still gets its line while the machine runs on battery; the line is not
    // left out.
    EXPECT_TRUE(text.contains(QString::fromUtf8("- **Zasilacz:** 0W USB-C PD\n")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("87% (Praca na baterii)")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("(Low Power Mode):** Włączony")));
    // Without a snapshot the line says once that this system keeps none, and counts nothing.
    EXPECT_TRUE(text.contains(QString::fromUtf8("- **Lokalne migawki:** niedostępne w tym systemie\n\n---")));
    EXPECT_FALSE(text.contains(QString::fromUtf8("APFS")));
    EXPECT_FALSE(text.contains(QString::fromUtf8("Lista migawek")));
    // A threat alone turns no shield on.
    EXPECT_TRUE(text.contains(QString::fromUtf8("Stan ochrony:** Wyłączony")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("1 aktywnych infekcji")));
}

TEST(SystemReportTest, AnEnglishReportIsWordedInEnglish)
{
    const InLanguage english(AppLanguage::english);
    // The facts contain none of these letters themselves, so a match can only come from report
    // wording left in Polish.
    const QRegularExpression polishLetter(QStringLiteral("[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]"));
    for (const SystemReportFacts& facts : {laptop(), desktop()}) {
        const QString text = SystemReportExporter::markdown(facts);
        EXPECT_TRUE(text.startsWith(QString::fromUtf8("# 📋 Computer Status and Health Report — Zelvix Audit\n**Generated:** ")))
            << text.toStdString();
        EXPECT_FALSE(text.contains(polishLetter)) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("\n\n---\n*Report generated automatically by the Zelvix app for Linux.*")));
    }
    const QString laptopText = SystemReportExporter::markdown(laptop());
    EXPECT_TRUE(laptopText.contains(QStringLiteral("\n- **Cell health:** "))) << laptopText.toStdString();
    EXPECT_TRUE(laptopText.contains(QStringLiteral("\n- **Low Power Mode:** "))) << laptopText.toStdString();
    EXPECT_TRUE(laptopText.contains(QStringLiteral("\n- **System drive S.M.A.R.T. status:** Verified (drive healthy)\n- **System drive:** Samsung SSD 980 (ext4)\n")));
    EXPECT_TRUE(SystemReportExporter::markdown(desktop()).contains(
        QStringLiteral("\n- **System drive S.M.A.R.T. status:** No S.M.A.R.T. data\n- **Local snapshots:** not available on this system")));
}

TEST(SystemReportTest, GathersEverySourceOffTheMainThread)
{
    // The sources read this object and write the variable below by reference, partly from another
    // thread. Neither may go out of scope before the report has finished.
    const SystemReportFacts expected = laptop();
    SystemReportExporter::Sources sources;
    std::optional<bool> lowPowerAskedFor;
    sources.hostName = [&] { return expected.hostName; };
    sources.operatingSystemVersion = [&] { return expected.operatingSystemVersion; };
    sources.processorCount = [&] { return expected.processorCount; };
    sources.uptimeSeconds = [&] { return expected.uptimeSeconds; };
    // The laptop facts leave this mode off, so a report that shows it on must have taken the value
    // from this source.
    sources.isLowPowerModeEnabled = [] { return true; };
    // The exporter passes the mode it was told to the battery source. The fake notes the argument
    // and puts it into its answer, so both the call and its effect can be checked.
    sources.battery = [&](bool isLowPower) {
        lowPowerAskedFor = isLowPower;
        BatteryHealthInfo battery = expected.battery;
        battery.isLowPowerModeEnabled = isLowPower;
        return battery;
    };
    sources.networkDiagnosis = [&] { return QtFuture::makeReadyFuture(expected.network); };
    sources.smartStatus = [&] { return expected.smartStatus; };
    // Dereferencing is valid because laptop() fills in the root disk; the desktop facts have none.
    sources.rootDisk = [&] { return *expected.rootDisk; };
    sources.snapshots = [&] { return expected.snapshots; };
    sources.shieldStatus = [&] { return expected.shield; };
    sources.now = [&] { return expected.generatedAt; };

    QFuture<QString> report = SystemReportExporter::generateMarkdownReport(sources);
    ASSERT_TRUE(waitUntil([&] { return report.isFinished(); }));
    // The expected text is the laptop's with only the low power mode changed, so a source that is
    // lost or mixed up shows as a difference.
    SystemReportFacts lowPower = expected;
    lowPower.battery.isLowPowerModeEnabled = true;
    EXPECT_EQ(report.result(), SystemReportExporter::markdown(lowPower));
    // The optional also tells a battery source that was never asked from one that was asked with
    // false.
    EXPECT_EQ(lowPowerAskedFor, true);
}

/// Every Qt warning written while it lives.
class WarningLog
{
public:
    // Qt takes a plain function as its handler, so the state is static and only one log may live
    // at a time. A second one would store this same handler as the previous one, and it would then
    // call itself without end. The collected list is not cleared between uses.
    WarningLog() { s_previous = qInstallMessageHandler(&WarningLog::handle); }
    ~WarningLog() { qInstallMessageHandler(s_previous); }
    static QStringList warnings()
    {
        // Messages can come from the report's thread, so the list is read under the lock and
        // returned as a copy.
        const QMutexLocker lock(&s_mutex);
        return s_warnings;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type == QtWarningMsg || type == QtCriticalMsg) {
            // The lock covers only the append and is released before the previous handler is
            // called, so that handler never runs under it.
            const QMutexLocker lock(&s_mutex);
            s_warnings << message;
        }
        if (s_previous)
            s_previous(type, context, message);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QMutex s_mutex;
    static inline QStringList s_warnings;
};

TEST(SystemReportTest, ThisMachinesReportIsGatheredWithoutObjectsCrossingThreads)
{
    // Every real source, as the report's button runs them (the network's pings to loopback
    // only, as in every test): nothing made on the report's thread may hang on an object of
    // the main thread.
    ASSERT_EQ(qgetenv("ZELVIX_NETWORK_LOOPBACK_ONLY"), QByteArrayLiteral("1"));
    // Installed before the report starts, so that warnings from its first steps are caught too.
    const WarningLog log;
    QFuture<QString> report = SystemReportExporter::generateMarkdownReport();
    ASSERT_TRUE(waitUntil([&] { return report.isFinished(); }, std::chrono::minutes(2)));
    EXPECT_FALSE(report.result().isEmpty());
    // Other warnings are let through, since real sources may log what this machine lacks. Only
    // Qt's wording for objects used across threads fails the test.
    for (const QString& warning : WarningLog::warnings())
        EXPECT_FALSE(warning.contains(QLatin1String("different thread"))) << warning.toStdString();
}

TEST(SystemReportTest, SavesOnTheDesktopUnderATimeStampedName)
{
    FileFixture home;
    const QString desktop = home.path(QStringLiteral("Pulpit"));
    ASSERT_TRUE(QDir().mkpath(desktop));
    // Gives the file name its stamp: 7 March 2025, 14:22:05 becomes 2025-03-07_142205.
    const QDateTime moment(QDate(2025, 3, 7), QTime(14, 22, 5));
    const QString text = QString::fromUtf8("# Raport — zażółć\n");

    const QUrl first = SystemReportExporter::saveReportToDesktop(text, desktop, moment);
    ASSERT_TRUE(first.isLocalFile());
    EXPECT_EQ(first.toLocalFile(), desktop + QStringLiteral("/Zelvix_Raport_Systemu_2025-03-07_142205.md"));
    EXPECT_EQ(FileFixture::read(first.toLocalFile()), text.toUtf8());

    // A second save in the same second replaces the first.
    const QUrl second = SystemReportExporter::saveReportToDesktop(QStringLiteral("drugi"), desktop, moment);
    EXPECT_EQ(second, first);
    EXPECT_EQ(FileFixture::read(second.toLocalFile()), QByteArray("drugi"));
    // Hidden files are counted as well, so a temporary file left behind by either save would show
    // up.
    EXPECT_EQ(QDir(desktop).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // No Desktop, or a regular file in its place: no URL and nothing written.
    const QString plain = home.write(QStringLiteral("Desktop"), "a file");
    for (const QString& folder : {home.path(QStringLiteral("missing")), plain}) {
        EXPECT_TRUE(SystemReportExporter::saveReportToDesktop(text, folder, moment).isEmpty())
            << folder.toStdString();
        // The save must not create the missing folder on its own.
        EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral("missing")))) << folder.toStdString();
    }
    EXPECT_EQ(FileFixture::read(plain), QByteArray("a file"));
}

} // namespace

TEST(SystemReportTest, ThisMachinesReportNamesThisSystemAndItsDisk)
{
    const InLanguage english(AppLanguage::english);
    // This machine's own sources, but for the network (nothing leaves it) and the Guard engine.
    SystemReportExporter::Sources sources = SystemReportExporter::Sources::system();
    sources.networkDiagnosis = [] { return QtFuture::makeReadyFuture(network(false)); };
    sources.shieldStatus = [] { return GuardShieldStatus(); };
    const QString text = SystemReportExporter::gatherAndAssemble(sources);

    // Stays empty if the file cannot be opened or has no such entry, and the check on the system
    // name is then skipped.
    QString prettyName;
    QFile osRelease(QStringLiteral("/etc/os-release"));
    if (osRelease.open(QIODevice::ReadOnly | QIODevice::Text))
        for (const QString& line : QString::fromUtf8(osRelease.readAll()).split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("PRETTY_NAME=")))
                prettyName = line.mid(12).remove(QLatin1Char('"'));
    if (!prettyName.isEmpty())
        EXPECT_TRUE(text.contains(QStringLiteral("| **System:** ") + prettyName + QStringLiteral(" ("))) << text.toStdString();

    // The test reads the disk itself and words it with the same presenter functions, so it holds
    // on whatever disk the machine has, even when parts of the record are unknown.
    const DiskHardwareInfo disk = DiskBenchmarkService::checkDiskHardwareInfo();
    EXPECT_TRUE(text.contains(QStringLiteral("\n- **System drive:** ") + DiskBenchmarkPresenter::diskNameText(disk.diskName, disk.diskKind) +
                              QStringLiteral(" (") + DiskBenchmarkPresenter::fileSystemText(disk.fileSystem) +
                              QStringLiteral(")\n")))
        << text.toStdString();
    // What the disk record could not learn reads in English too.
    EXPECT_FALSE(text.contains(QLatin1String("nieznany")));
    // Where the machine names the file system of "/", the report names the same one.
    const QString rootType = QString::fromUtf8(QStorageInfo::root().fileSystemType());
    // The types are compared only when the disk record has one and the root is not an overlay, as
    // it commonly is in containers.
    if (disk.fileSystem && rootType != QLatin1String("overlay"))
        EXPECT_EQ(disk.fileSystem, rootType);
    EXPECT_TRUE(text.contains(QStringLiteral("\n- **Local snapshots:** not available on this system\n")));
    // The space after "Mac" keeps that entry from matching longer words such as "Machine".
    for (const char* word : {"macOS", "APFS", "Mac ", "Time Machine"})
        EXPECT_FALSE(text.contains(QLatin1String(word))) << word;
}
