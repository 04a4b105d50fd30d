/*
 * Words the messengers and sound-library tabs: row values, button titles, questions and result
 * lines, mostly as fixed Polish sentences. The functions keep no state, and every size they show
 * passes through `bytesText`, so one amount reads the same in a row, a button and a question.
 * Errors are told from other status lines by their opening word, which ties `removalErrorMessage`
 * to `isErrorLine`.
 */
#include "MediaSweepersPresenter.h"

#include "ByteCountFormatter.h"
#include "Text.h"

namespace zelvix::MediaSweepersPresenter {

QString sizeTone(std::int64_t bytes)
{
    // The larger limit must be tested first, or every size above 1,000,000,000 would come out
    // orange. Both limits are exclusive: exactly 5,000,000,000 bytes is still orange, and exactly
    // 1,000,000,000 is normal.
    if (bytes > 5000000000LL)
        return QStringLiteral("red");
    if (bytes > 1000000000LL)
        return QStringLiteral("orange");
    return QStringLiteral("normal");
}

QString bytesText(std::int64_t bytes)
{
    return platform::formatByteCount(bytes, platform::ByteCountStyle::file);
}

QString selectAllTitle(bool allSelected)
{
    // Names what the click will do, not the present state: with everything selected it offers to
    // deselect.
    return allSelected ? QStringLiteral("Odznacz wszystkie") : QStringLiteral("Zaznacz wszystkie");
}

QString selectAllSymbol(bool allSelected)
{
    return allSelected ? QStringLiteral("square") : QStringLiteral("checkmark.square");
}

bool isErrorLine(const QString& message)
{
    // The text is the only mark of an error, so this prefix and the one in `removalErrorMessage`
    // must change together. The comparison is case-sensitive and looks only at the start of the
    // line.
    return message.startsWith(QStringLiteral("Błąd"));
}

QVariantMap messengerRow(const MessengerAppCache& app, int index)
{
    // The keys are plain strings that readers look up by name, so a renamed key breaks them
    // without a compile error.
    return {
        {QStringLiteral("index"), index},
        {QStringLiteral("id"), app.id},
        {QStringLiteral("appName"), app.appName},
        {QStringLiteral("description"), app.description},
        {QStringLiteral("icon"), app.icon},
        {QStringLiteral("sizeText"), bytesText(app.totalBytes)},
        {QStringLiteral("sizeTone"), sizeTone(app.totalBytes)},
        {QStringLiteral("isSelected"), app.isSelected},
    };
}

QString messengerCountText(int count)
{
    return QStringLiteral("Wykryto %1 aplikacji komunikacyjnych").arg(count);
}

QString cleanButtonTitle(std::int64_t bytes)
{
    return QStringLiteral("Wyczyść (%1)").arg(bytesText(bytes));
}

QString cleanConfirmationMessage(std::int64_t bytes)
{
    return QStringLiteral("Oczyszczone zostaną pobrane pliki wideo, miniatury i pamięci WebKit o łącznym "
                          "rozmiarze %1.\nTwoje wiadomości tekstowe i konta pozostaną w 100% nienaruszone.")
        .arg(bytesText(bytes));
}

QString cleanedMessage(int cleanedCount, std::int64_t freedBytes)
{
    // Both figures must be below 1 for the "nothing" line: 2 folders with 0 bytes freed still get
    // the full sentence.
    if (cleanedCount < 1 && freedBytes < 1)
        return t(LocalizedKey::messengersCleanedNothing);
    // Each `arg` call fills the lowest marker left, so the count must come first and the size
    // second.
    return QStringLiteral("Pomyślnie oczyszczono %1 katalogów pamięci, odzyskano %2.")
        .arg(cleanedCount)
        .arg(bytesText(freedBytes));
}

QVariantMap libraryRow(const SoundLibraryItem& item, int index)
{
    return {
        {QStringLiteral("index"), index},
        {QStringLiteral("id"), item.id},
        {QStringLiteral("name"), item.name},
        {QStringLiteral("description"), item.description},
        {QStringLiteral("path"), item.url},
        {QStringLiteral("sizeText"), bytesText(item.sizeBytes)},
        {QStringLiteral("sizeTone"), sizeTone(item.sizeBytes)},
        {QStringLiteral("isSelected"), item.isSelected},
    };
}

QString libraryCountText(int count)
{
    return QStringLiteral("Wykryto %1 bibliotek audio").arg(count);
}

QString libraryHeaderAction(std::int64_t selectedBytes, std::int64_t totalBytes)
{
    // A selection takes precedence over the total. With 0 bytes selected and 3 GB found the answer
    // is "occupied"; with nothing found it is an empty string.
    if (selectedBytes > 0)
        return QStringLiteral("remove");
    return totalBytes > 0 ? QStringLiteral("occupied") : QString();
}

QString removeButtonTitle(std::int64_t selectedBytes)
{
    return QStringLiteral("Usuń (%1)").arg(bytesText(selectedBytes));
}

QString occupiedBadgeText(std::int64_t totalBytes)
{
    return QStringLiteral("Zajęte: %1").arg(bytesText(totalBytes));
}

QString singleRemovalMessage(const SoundLibraryItem& item)
{
    // Both values go into one `arg` call, which fills the markers in a single pass. With two
    // chained calls, a library name containing "%2" would have the size put into it.
    return QStringLiteral(
               "Czy na pewno chcesz usunąć:\n%1\n(%2)?\n\nW przypadku plików systemowych macOS może "
               "poprosić o autoryzację hasłem/Touch ID.\nZwolnisz cenną przestrzeń dyskową.")
        .arg(item.name, bytesText(item.sizeBytes));
}

QString bulkRemovalMessage(std::int64_t selectedBytes)
{
    return QStringLiteral(
               "Czy na pewno chcesz usunąć zaznaczone biblioteki o łącznym rozmiarze %1?\n\nW przypadku "
               "plików w folderach systemowych może pojawić się monit administratora.")
        .arg(bytesText(selectedBytes));
}

QString removedMessage()
{
    return QStringLiteral("Biblioteka została pomyślnie usunięta");
}

QString removalErrorMessage(const QString& description)
{
    // Joined rather than formatted, so percent signs in the description stay as they are.
    return QStringLiteral("Błąd: ") + description;
}

QString batchRemovedMessage(int removed, int selected)
{
    // The two numbers differ when some removals did not succeed: 2 of 3 removed reads "Usunięto 2
    // z 3".
    return QStringLiteral("Usunięto %1 z %2 zaznaczonych bibliotek audio.").arg(removed).arg(selected);
}

} // namespace zelvix::MediaSweepersPresenter
