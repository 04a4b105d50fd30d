/*
 * Turns a phrase kind into its Polish text pattern by a plain switch, with no state and no side
 * effects. A kind that has no case here is handed on to `signaturePattern`, whose answer is
 * returned unchanged, so one call covers both tables. The patterns are templates: each `%@` is a
 * slot that still has to be filled after the call, in the order the slots appear. `%@` is not a
 * marker that `QString::arg` knows, since that looks for `%1`, `%2` and so on.
 */
#include "GuardPhrasesNames.h"

#include "GuardPhrasesSignatures.h"

namespace zelvix::GuardPhrases {

// The text comes from `QStringLiteral`, so it is built at compile time and a call allocates no
// string data. The Polish letters sit directly in the literals, so the file has to stay in UTF-8.
QString namePattern(GuardPhraseKind kind)
{
    switch (kind) {
    case GuardPhraseKind::nameAppExtension:
        return QStringLiteral("Rozszerzenie PlugInKit: %@");
    case GuardPhraseKind::nameAuthorizationPlugin:
        return QStringLiteral("Wtyczka autoryzacji: %@");
    case GuardPhraseKind::nameEmondRule:
        return QStringLiteral("Reguła emond: %@");
    case GuardPhraseKind::nameLibraryInjection:
        return QStringLiteral("Wstrzyknięcie dylib: %@");
    case GuardPhraseKind::nameCronLine:
        // Two slots, told apart only by position: the first lands in the brackets, the second
        // after "linia". The arguments "abc" and "5" give "Cron [abc] linia 5"; swapped, they
        // would still fill the pattern but read wrongly.
        return QStringLiteral("Cron [%@] linia %@");
    case GuardPhraseKind::nameQuickLookPlugin:
        return QStringLiteral("Wtyczka QuickLook: %@");
    case GuardPhraseKind::nameSpotlightImporter:
        return QStringLiteral("Importer Spotlight: %@");
    case GuardPhraseKind::nameInternetPlugin:
        return QStringLiteral("Wtyczka internetowa: %@");
    case GuardPhraseKind::nameDockTilePlugin:
        return QStringLiteral("Wtyczka DockTile: %@");
    case GuardPhraseKind::namePreferencePane:
        return QStringLiteral("PreferencePane: %@");
    case GuardPhraseKind::nameScreenSaver:
        return QStringLiteral("ScreenSaver: %@");
    case GuardPhraseKind::nameAudioDriver:
        return QStringLiteral("AudioHAL: %@");
    case GuardPhraseKind::nameStartupScript:
        return QStringLiteral("Skrypt rozruchowy: %@");
    case GuardPhraseKind::nameLegacyStartupItem:
        return QStringLiteral("Element rozruchowy (Startup Item): %@");
    case GuardPhraseKind::nameSystemExtension:
        return QStringLiteral("Rozszerzenie systemowe: %@");
    case GuardPhraseKind::nameKernelDriver:
        return QStringLiteral("Sterownik jądra: %@");
    case GuardPhraseKind::nameSystemdDropIn:
        // Shares its opening words with the next case but has a second slot in parentheses, so the
        // two kinds need different numbers of arguments and cannot stand in for each other.
        return QStringLiteral("Usługa systemd: %@ (%@)");
    case GuardPhraseKind::nameSystemdUnit:
        return QStringLiteral("Usługa systemd: %@");
    case GuardPhraseKind::nameXdgAutostart:
        return QStringLiteral("Autostart XDG: %@");
    case GuardPhraseKind::nameUdevRule:
        return QStringLiteral("Reguła udev [%@]: %@");
    case GuardPhraseKind::nameKernelModule:
        return QStringLiteral("Moduł jądra: %@ (%@)");
    case GuardPhraseKind::nameModprobeCommand:
        return QStringLiteral("Polecenie modprobe [%@]: %@");
    case GuardPhraseKind::reasonEnvironmentPreload:
        // The adjacent literals are joined by the compiler with nothing between them. The space at
        // the end of the first piece is what keeps "do" and "każdego" apart, and every split text
        // here needs one.
        return QStringLiteral("Plik środowiska sesji ustawia zmienną ładowania bibliotek: %@. Biblioteka trafia do "
                              "każdego uruchamianego programu.");
    case GuardPhraseKind::reasonPamRunsProgram:
        return QStringLiteral("Reguła PAM uruchamia program przy każdym logowaniu: %@");
    case GuardPhraseKind::reasonPamForeignModule:
        return QStringLiteral("Reguła PAM ładuje moduł spoza systemowego katalogu modułów: %@");
    case GuardPhraseKind::reasonAuthorizationPluginForeign:
        // No slot here: the folder is fixed in the sentence, so an argument would have nowhere to
        // go.
        return QStringLiteral("Niesystemowa wtyczka autoryzacji zainstalowana w SecurityAgentPlugins.");
    case GuardPhraseKind::reasonDirectoryVendorPlugin:
        return QStringLiteral("Wtyczka dostawcy katalogu w /Library/DirectoryVendors.");
    case GuardPhraseKind::reasonPeriodicScriptCustom:
        return QStringLiteral("Niestandardowy skrypt periodyczny w %@: %@");
    case GuardPhraseKind::helperSourceOutside:
        // The three directories are only wording; nothing here tests a path. The same list is
        // repeated under `helperTargetOutside`, so a change to the permitted directories has to
        // reach both texts.
        return QStringLiteral("Odmowa: ścieżka źródłowa musi leżeć w /etc/systemd/system/, "
                              "/etc/systemd/user/ lub /etc/xdg/autostart/");
    case GuardPhraseKind::helperTraversal:
        return QStringLiteral("Odmowa: wykryto próbę trawersowania katalogów (..).");
    case GuardPhraseKind::helperDestinationOutside:
        return QStringLiteral("Odmowa: ścieżka docelowa musi znajdować się w QuarantineVault.");
    case GuardPhraseKind::helperSourceMissing:
        return QStringLiteral("Plik źródłowy nie istnieje: %@");
    case GuardPhraseKind::helperSourceSymlink:
        return QStringLiteral("Odmowa: plik źródłowy jest dowiązaniem symbolicznym (symlink).");
    case GuardPhraseKind::helperQuarantineError:
        return QStringLiteral("Błąd podczas przenoszenia do kwarantanny: %@");
    case GuardPhraseKind::helperTargetOutside:
        // Differs from `helperSourceOutside` only in naming the destination path instead of the
        // source path.
        return QStringLiteral("Odmowa: ścieżka docelowa musi leżeć w /etc/systemd/system/, "
                              "/etc/systemd/user/ lub /etc/xdg/autostart/");
    case GuardPhraseKind::helperVaultPath:
        return QStringLiteral("Odmowa: nieprawidłowa ścieżka magazynu lub próba path traversal.");
    case GuardPhraseKind::helperVaultMissing:
        return QStringLiteral("Plik w magazynie kwarantanny nie istnieje: %@");
    case GuardPhraseKind::helperRestoreError:
        return QStringLiteral("Błąd podczas przywracania pliku systemowego: %@");
    case GuardPhraseKind::helperNotAuthorized:
        // Says that authorization was refused, while the next case says that the polkit service
        // did not answer. Keeping them apart tells the user whether access or the service is the
        // problem.
        return QStringLiteral("Odmowa: system nie udzielił autoryzacji dla tej operacji.");
    case GuardPhraseKind::helperNoAuthority:
        return QStringLiteral("Odmowa: usługa autoryzacji systemu (polkit) nie odpowiada.");
    case GuardPhraseKind::helperNotMounted:
        return QStringLiteral("Ścieżka nie jest zamontowanym wolumenem: %@");
    case GuardPhraseKind::helperNotListed:
        return QStringLiteral("Odmowa: ścieżka nie znajduje się na liście zamontowanych wolumenów.");
    case GuardPhraseKind::helperArgumentRefused:
        return QStringLiteral("Odmowa: niedozwolony argument operacji: %@");
    case GuardPhraseKind::helperOperationFailed:
        return QStringLiteral("Błąd operacji: %@");
    case GuardPhraseKind::reasonVolumeName:
        return QStringLiteral("Wolumen: %@");
    case GuardPhraseKind::baselineDigestChanged:
        // The order is old value, then new ("z" is from, "na" is to). The dots after each slot are
        // literal text and suit shortened digests: "12ab" and "98fe" give "SHA256 z 12ab... na
        // 98fe...". The pattern itself shortens nothing.
        return QStringLiteral("Zmieniono sumę kontrolną pliku (SHA256 z %@... na %@...)");
    case GuardPhraseKind::baselineSignatureChanged:
        return QStringLiteral("Zmieniono status podpisu Apple (z %@ na %@)");
    case GuardPhraseKind::baselineExecutableChanged:
        return QStringLiteral("Zmieniono docelowy plik wykonywalny");
    // With a default label, compilers do not give their usual warning about an enum value without
    // a case. A new kind that is left out therefore builds quietly and goes on to
    // `signaturePattern`.
    default:
        break;
    }
    return signaturePattern(kind);
}

} // namespace zelvix::GuardPhrases
