/*
 * Decides which Library entries go with which applications, in two directions of differing
 * strictness. belongsTo ties an entry to one known application and accepts only its exact name,
 * its identifier, or the identifier followed by a dot. For orphans, orphanBaseName first unwraps
 * the entry name, and isClaimed then tests it against the lower-cased sets that InstalledNames::of
 * built. That second test matches loosely, so a doubtful entry counts as claimed and stays out of
 * the orphan list.
 */
#include "apps/AppLeftoverRules.h"

#include "apps/AppUninstaller.h"

#include <QRegularExpression>

namespace zelvix::AppLeftoverRules {

bool belongsTo(const QString& entryName, const InstalledApp& app)
{
    const QString base = AppUninstaller::baseName(entryName);
    if (base.compare(app.name, Qt::CaseInsensitive) == 0)
        return true;
    if (!app.bundleIdentifier || app.bundleIdentifier->isEmpty())
        return false;
    // The whole name counts as well as the base name: a folder named exactly by the
    // identifier ("com.example.editor") would otherwise lose its last part as an extension.
    const QString identifier = app.bundleIdentifier->toLower();
    // The added dot ends the match at a whole part: "com.example.editor" takes
    // "com.example.editor.helper" but not "com.example.editorpro".
    for (const QString& candidate : {base.toLower(), entryName.toLower()}) {
        if (candidate == identifier || candidate.startsWith(identifier + QLatin1Char('.')))
            return true;
    }
    return false;
}

InstalledNames InstalledNames::of(const std::vector<InstalledApp>& apps)
{
    InstalledNames known;
    for (const InstalledApp& app : apps) {
        known.names.insert(app.name.toLower());
        if (!app.bundleIdentifier || app.bundleIdentifier->isEmpty())
            continue;
        const QString identifier = app.bundleIdentifier->toLower();
        known.identifiers.insert(identifier);
        for (const QString& part : identifier.split(QLatin1Char('.'), Qt::SkipEmptyParts))
            known.identifierParts.insert(part);
    }
    return known;
}

QString orphanBaseName(const QString& entryName, const QString& searchFolder)
{
    QString name = entryName;
    const QLatin1String group("group.");
    // The size test keeps an entry named just "group." from turning into an empty name.
    if (name.startsWith(group, Qt::CaseInsensitive) && name.size() > group.size())
        name = name.mid(group.size());
    if (searchFolder == QLatin1String("Library/Group Containers")) {
        // The lookahead demands a character after the dot, so a bare prefix is kept.
        // "ABCDE12345.com.example.editor" becomes "com.example.editor" here and "com.example"
        // after the base name is taken.
        static const QRegularExpression teamPrefix(QStringLiteral("^[A-Z0-9]{10}\\.(?=.)"));
        name.remove(teamPrefix);
    }
    return AppUninstaller::baseName(name);
}

namespace {
bool hasIgnoredPrefix(const QString& lower)
{
    for (const QString& prefix : AppUninstaller::ignoredSystemPrefixes()) {
        if (lower.startsWith(prefix))
            return true;
    }
    return false;
}
} // namespace

bool isClaimed(const QString& entryName, const QString& base, const InstalledNames& installed)
{
    if (entryName.compare(QLatin1String("ByHost"), Qt::CaseInsensitive) == 0)
        return true;
    const QString lower = base.toLower();
    // The whole name is checked too: "com.apple.Safari" has the base name "com.apple".
    if (hasIgnoredPrefix(entryName.toLower()) ||
        hasIgnoredPrefix(AppUninstaller::baseName(entryName).toLower()) || hasIgnoredPrefix(lower))
        return true;
    if (lower.contains(QLatin1Char('.'))) {
        for (const QString& identifier : installed.identifiers) {
            // The last test runs the other way because taking the base name may have cut the final
            // part: "com.example" is claimed by the installed "com.example.editor".
            if (lower == identifier || lower.startsWith(identifier + QLatin1Char('.')) ||
                identifier.startsWith(lower + QLatin1Char('.')))
                return true;
        }
        // A dotted name is judged by identifiers alone and never reaches the looser tests below.
        return false;
    }
    if (installed.identifierParts.contains(lower))
        return true;
    // An installed name anywhere inside the entry's name is enough: "editor helper" is claimed by
    // an application called "Editor".
    for (const QString& name : installed.names) {
        if (lower.contains(name))
            return true;
    }
    return false;
}

} // namespace zelvix::AppLeftoverRules
