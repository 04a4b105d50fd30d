/*
 * Turns the platform's login-item records into the entries callers use, and turns a refusal the
 * platform returns into a thrown error. Adding and removing both pass their optional refusal to
 * one helper, which throws with the translated text, while listing only filters and converts. The
 * facility comes in by reference, so nothing is kept between calls.
 */
#include "apps/LoginItemsManager.h"

#include "helperlink/PrivilegedActionError.h"
#include "texts/Text.h"

#include <QFileInfo>

namespace zelvix::LoginItemsManager {

namespace {

void raise(const std::optional<platform::LoginItemsRefusal>& refusal)
{
    if (refusal)
        throw PrivilegedActionError::scriptFailed(refusalText(*refusal));
}

} // namespace

QString nameForPath(const QString& path)
{
    // "My App.app" → "My App": only the last extension goes.
    const QString fileName = QFileInfo(path).fileName();
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot at index 0 does not count as an extension: ".profile" stays whole, while "tool.tar.gz"
    // becomes "tool.tar".
    return dot > 0 ? fileName.left(dot) : fileName;
}

QString refusalText(const platform::LoginItemsRefusal& refusal)
{
    using Reason = platform::LoginItemsRefusal::Reason;
    switch (refusal.reason) {
    case Reason::notAFile: return t("loginItemsErrorNotAFile"_key, refusal.subject);
    case Reason::notAnEntry: return t("loginItemsErrorNotAnEntry"_key, refusal.subject);
    case Reason::notExecutable: return t("loginItemsErrorNotExecutable"_key, refusal.subject);
    case Reason::nameUnusable: return t("loginItemsErrorNameUnusable"_key, refusal.subject);
    case Reason::cannotCreateFolder: return t("loginItemsErrorCannotCreate"_key, refusal.subject);
    case Reason::cannotReplaceLink: return t("loginItemsErrorCannotReplaceLink"_key, refusal.subject);
    case Reason::unreadable: return t("loginItemsErrorUnreadable"_key, refusal.subject);
    case Reason::notFound: return t("loginItemsErrorNotFound"_key, refusal.subject);
    // Leaves the switch for the return below, which passes the subject on untranslated.
    case Reason::writeFailed: break;
    }
    return refusal.subject;
}

std::vector<LoginItemEntry> list(const platform::LoginItems& items)
{
    std::vector<LoginItemEntry> entries;
    for (const platform::LoginItemRecord& item : items.list()) {
        // Removal goes by name, so a record without one could not be addressed later.
        if (item.name.isEmpty())
            continue;
        entries.push_back({item.path.isEmpty() ? item.name : item.path, item.name, item.path});
    }
    return entries;
}

void add(const QString& path, bool hidden, platform::LoginItems& items)
{
    Q_UNUSED(hidden);
    raise(items.add(path, nameForPath(path)));
}

void remove(const QString& name, platform::LoginItems& items)
{
    raise(items.hide(name));
}

} // namespace zelvix::LoginItemsManager
