#include "CommandPaletteManager.h"

#include "BackgroundWork.h"
#include "MaintenanceActions.h"
#include "NetworkDoctorService.h"

#include <QApplication>
#include <QtConcurrent>

namespace zelvix {
namespace {

QFuture<void> done()
{
    return QtFuture::makeReadyFuture();
}

/// An entry that only hands the request on: it is done as soon as it is handed.
std::function<QFuture<void>()> handOn(std::function<void()> request)
{
    return [request = std::move(request)] {
        request();
        return done();
    };
}

/// Runs `work` on the pool and beeps on the main thread once it has ended, whatever its
/// outcome.
QFuture<void> runThenBeep(std::function<void()> work, std::function<void()> beep)
{
    auto ended = std::make_shared<QPromise<void>>();
    ended->start();
    QFuture<void> endedFuture = ended->future();
    auto working = QtConcurrent::run([work = std::move(work)] {
        try {
            work();
        } catch (...) {
            // The palette reports nothing: the outcome is ignored.
        }
    });
    BackgroundWork::whenDone(working, QCoreApplication::instance(), [ended, beep = std::move(beep)](QFuture<void>) {
        if (beep)
            beep();
        ended->finish();
    });
    return endedFuture;
}

CommandPaletteAction action(const char* id, const char* title, const char* subtitle, const char* icon,
                            CommandPaletteCategory category, const char* badge,
                            std::function<QFuture<void>()> execute)
{
    return CommandPaletteAction{QString::fromUtf8(id),
                                QString::fromUtf8(title),
                                QString::fromUtf8(subtitle),
                                QString::fromUtf8(icon),
                                category,
                                QString::fromUtf8(badge),
                                std::move(execute)};
}

} // namespace

CommandPaletteManager::Services CommandPaletteManager::Services::host()
{
    Services services;
    // The network doctor's DNS flush; whether it worked is not shown here.
    services.flushDNS = [] { NetworkDoctorService::system().flushDNS(); };
    services.vacuumMail = [] { MaintenanceActions().vacuumMailDatabases(); };
    services.beep = [] { QApplication::beep(); };
    return services;
}

std::vector<CommandPaletteAction>
CommandPaletteManager::buildActions(SelectTab onSelectTab, std::function<void()> onRunSmartCare,
                                    std::function<void()> onPurgeRAM,
                                    std::function<void()> onOpenSystemReport, Services services)
{
    auto selectTab = [onSelectTab](const char* tab) {
        return handOn([onSelectTab, tab] { onSelectTab(QString::fromLatin1(tab)); });
    };
    using C = CommandPaletteCategory;
    std::vector<CommandPaletteAction> actions;
    actions.reserve(12);
    actions.push_back(action("action.smartCare", "Uruchom Szybką Pielęgnację (Smart Care 3-w-1)",
                             "Kompleksowe oczyszczenie pamięci podręcznych, optymalizacja RAM i skan Guard",
                             "sparkles", C::optimization, "1-Click", handOn(onRunSmartCare)));
    actions.push_back(action("action.purgeRAM", "Uwolnij Pamięć RAM",
                             "Natychmiastowe zwolnienie nieaktywnej pamięci podręcznej i buforów aplikacji",
                             "memorychip", C::optimization, "RAM", [onPurgeRAM, beep = services.beep] {
                                 onPurgeRAM();
                                 if (beep)
                                     beep();
                                 return done();
                             }));
    actions.push_back(
        action("action.flushDNS", "Wyczyść Pamięć Podręczną DNS (Flush DNS)",
               "Zresetuj resolver mDNSResponder i napraw problemy z ładowaniem stron",
               "bolt.badge.clock.fill", C::optimization, "DNS",
               [flush = services.flushDNS, beep = services.beep] { return runThenBeep(flush, beep); }));
    actions.push_back(action(
        "action.vacuumMail", "Przyspiesz Aplikację Apple Mail (VACUUM)",
        "Zoptymalizuj i zreindeksuj bazę Envelope Index aplikacji Poczta", "envelope.fill", C::optimization,
        "Mail", [vacuum = services.vacuumMail, beep = services.beep] { return runThenBeep(vacuum, beep); }));
    actions.push_back(action("action.exportReport", "Wygeneruj Raport Stanu i Zdrowia Maca",
                             "Kompleksowy audyt sprzętu, baterii, SSD, bezpieczeństwa Guard i sieci",
                             "doc.text.magnifyingglass", C::diagnostics, "Audyt", handOn(onOpenSystemReport)));
    actions.push_back(action("nav.cleanUP", "Przejdź do: Oczyszczanie Dysku (Clean UP)",
                             "Smart Clean, pożeracze miejsca, duplikaty, duże pliki i storage lens",
                             "sparkles", C::navigation, "Karta 2", selectTab("cleanup")));
    actions.push_back(action("nav.guard", "Przejdź do: Tarcza Ochronna Zelvix Guard",
                             "Skaner malware, entropia binarów, audyt launchd, integralność sieci",
                             "shield.checkered", C::security, "Karta 3", selectTab("guardTab")));
    actions.push_back(
        action("nav.apps", "Przejdź do: Menedżer Aplikacji",
               "Deinstalacja programów, resztki osierocone, reset aplikacji, wyszczuplanie języków",
               "square.stack.3d.up", C::navigation, "Karta 4", selectTab("apps")));
    actions.push_back(action("nav.tools", "Przejdź do: Narzędzia Systemowe",
                             "Niszczarka plików, prywatność CLI, elementy logowania, lekarz sieci, bateria",
                             "wrench.and.screwdriver", C::navigation, "Karta 5", selectTab("tools")));
    actions.push_back(action("tool.shredder", "Niszczarka Plików (DoD 5220.22-M)",
                             "Nieodwracalne zacieranie poufnych danych wojskowym standardem 3-przejściowym",
                             "flame.fill", C::security, "Shredder", selectTab("tools")));
    actions.push_back(action("tool.battery", "Kondycja Baterii i Zasilanie",
                             "Odczyt cykli, zużycie ogniwa, temperatura, moc ładowarki i Low Power Mode",
                             "battery.100.bolt", C::diagnostics, "Bateria", selectTab("tools")));
    actions.push_back(action("tool.networkDoctor", "Lekarz Połączenia Sieciowego & Wi-Fi",
                             "Pomiar pingu, parametry Wi-Fi 6, RSSI dBm, odnowienie DHCP i reset ARP",
                             "antenna.radiowaves.left.and.right", C::diagnostics, "Wi-Fi",
                             selectTab("tools")));
    return actions;
}

} // namespace zelvix
