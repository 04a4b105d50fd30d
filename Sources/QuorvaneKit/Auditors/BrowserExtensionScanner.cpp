#include "BrowserExtensionScanner.h"

#include "AuditorSupport.h"
#include "GuardPhrase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QUrl>
#include <QUuid>

namespace zelvix {

namespace {

const GuardSentence kFullAccessReason = GuardSentence::of(GuardPhraseKind::reasonExtensionAllSites);
const GuardSentence kInterceptionReason = GuardSentence::of(GuardPhraseKind::reasonExtensionInterception);
const GuardSentence kAdwareReason = GuardSentence::of(GuardPhraseKind::reasonExtensionAdware);
const GuardSentence kSafariReason = GuardSentence::of(GuardPhraseKind::reasonExtensionSafari);

std::optional<QJsonObject> readJsonObject(const platform::HostPaths& paths, const QString& file)
{
    const auto bytes = AuditorSupport::readWholeFile(paths, file);
    if (!bytes)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

std::optional<QString> textOf(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

/// The list under `key` when every element is a text.
std::optional<QStringList> textListOf(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isArray())
        return std::nullopt;
    QStringList texts;
    for (const QJsonValue& element : value.toArray()) {
        if (!element.isString())
            return std::nullopt;
        texts.append(element.toString());
    }
    return texts;
}

bool grantsFullWebAccess(const QString& permission)
{
    return permission == QLatin1String("<all_urls>") || permission == QLatin1String("*://*/*") ||
           permission.startsWith(QLatin1String("http://*")) ||
           permission.startsWith(QLatin1String("https://*"));
}

} // namespace

BrowserType BrowserExtensionScanner::browserTypeOf(platform::LinuxBrowserKind kind)
{
    // Chromium and Vivaldi read Chrome's extension store and are shown as Chrome.
    switch (kind) {
    case platform::LinuxBrowserKind::firefox:
        return BrowserType::firefox;
    case platform::LinuxBrowserKind::brave:
        return BrowserType::brave;
    case platform::LinuxBrowserKind::edge:
        return BrowserType::edge;
    case platform::LinuxBrowserKind::chromium:
    case platform::LinuxBrowserKind::chrome:
    case platform::LinuxBrowserKind::vivaldi:
        return BrowserType::chrome;
    }
    return BrowserType::chrome;
}

BrowserExtensionScanner& BrowserExtensionScanner::shared()
{
    // Never destroyed: a Guard task on a pool thread may still be using it while the
    // process runs its exit handlers.
    static BrowserExtensionScanner& scanner = *new BrowserExtensionScanner;
    return scanner;
}

BrowserExtensionScanner::BrowserExtensionScanner(platform::HostPaths paths) : m_paths(std::move(paths)) {}

const QSet<QString>& BrowserExtensionScanner::knownMaliciousExtensionIDs()
{
    static const QSet<QString> ids = {
        QStringLiteral("hopedfkhiahkghjohfelpcjfkcohkffk"),
        QStringLiteral("bnaodffkblpnpkddpkknhdcfkgjbfhno"),
        QStringLiteral("eimadpbcbfnmbkopoojfekhnkhdbieeh"),
        QStringLiteral("ogffglpnnmjbflocngppfepjhhghkdhl"),
    };
    return ids;
}

QList<BrowserExtensionItem> BrowserExtensionScanner::scanAllBrowsers() const
{
    QList<BrowserExtensionItem> items;
    items += scanChromiumExtensions(QStringLiteral("Library/Application Support/Google/Chrome"),
                                    BrowserType::chrome);
    items += scanChromiumExtensions(QStringLiteral("Library/Application Support/BraveSoftware/Brave-Browser"),
                                    BrowserType::brave);
    items += scanChromiumExtensions(QStringLiteral("Library/Application Support/Microsoft Edge"),
                                    BrowserType::edge);
    items +=
        scanChromiumExtensions(QStringLiteral("Library/Application Support/Arc/User Data"), BrowserType::arc);
    items += scanSafariExtensions();
    items += scanFirefoxExtensions();
    // This system's browsers in every home the privacy scan reads too: their own folders,
    // their Snaps' and their Flatpaks'.
    for (const platform::LinuxBrowser& browser : platform::linuxBrowsers()) {
        for (const platform::BrowserHome& home : browser.homes) {
            if (browser.family == platform::BrowserFamily::firefox)
                items += scanFirefoxProfilesIni(home.profiles);
            else
                items += scanChromiumExtensions(home.profiles, browserTypeOf(browser.kind));
        }
    }
    AuditorSupport::sortSuspiciousFirst(
        items, [](const BrowserExtensionItem& item) { return item.isSuspicious; },
        [](const BrowserExtensionItem& item) { return item.name; });
    return items;
}

QList<BrowserExtensionItem> BrowserExtensionScanner::scanChromiumExtensions(const QString& baseDir,
                                                                            BrowserType browser) const
{
    QList<BrowserExtensionItem> items;
    const QString base = m_paths.home(baseDir);
    const auto profiles = AuditorSupport::listVisibleEntries(m_paths, base);
    if (!profiles)
        return items;
    for (const QString& profile : *profiles) {
        const QString extensionsFolder = base + QLatin1Char('/') + profile + QLatin1String("/Extensions");
        if (!AuditorSupport::exists(m_paths, extensionsFolder))
            continue;
        const auto extensions = AuditorSupport::listVisibleEntries(m_paths, extensionsFolder);
        if (!extensions)
            continue;
        for (const QString& extID : *extensions) {
            const QString extensionFolder = extensionsFolder + QLatin1Char('/') + extID;
            const auto versions = AuditorSupport::listVisibleEntries(m_paths, extensionFolder);
            if (!versions || versions->isEmpty())
                continue;
            const QString versionFolder = extensionFolder + QLatin1Char('/') + versions->constFirst();
            const auto manifest = readJsonObject(m_paths, versionFolder + QLatin1String("/manifest.json"));
            if (!manifest)
                continue;
            items.append(parseChromiumManifest(*manifest, extID, versionFolder, browser));
        }
    }
    return items;
}

QString BrowserExtensionScanner::localized(const QString& text, const QString& extensionDir) const
{
    if (!text.startsWith(QLatin1String("__MSG_")))
        return text;
    QString key = text;
    key.remove(QStringLiteral("__MSG_"));
    key.remove(QStringLiteral("__"));
    return resolveLocalizedMessage(key, extensionDir).value_or(text);
}

BrowserExtensionItem BrowserExtensionScanner::parseChromiumManifest(const QJsonObject& json,
                                                                    const QString& extID,
                                                                    const QString& versionFolder,
                                                                    BrowserType browser) const
{
    BrowserExtensionItem item;
    item.id = extID;
    item.browser = browser;
    item.name = localized(textOf(json, QStringLiteral("name")).value_or(extID), versionFolder);
    item.version = textOf(json, QStringLiteral("version")).value_or(QStringLiteral("1.0"));
    if (const auto description = textOf(json, QStringLiteral("description")))
        item.descriptionText = localized(*description, versionFolder);
    item.directoryURL = QUrl::fromLocalFile(versionFolder);
    for (const char* key : {"permissions", "host_permissions", "optional_permissions"})
        if (const auto list = textListOf(json, QString::fromLatin1(key)))
            item.permissions += *list;

    item.hasFullWebAccess =
        std::any_of(item.permissions.cbegin(), item.permissions.cend(), grantsFullWebAccess);
    if (item.hasFullWebAccess)
        item.suspiciousReasons.append(kFullAccessReason);
    if (item.permissions.contains(QStringLiteral("webRequestBlocking"))) {
        item.suspiciousReasons.append(kInterceptionReason);
        item.isSuspicious = true;
    }
    if (knownMaliciousExtensionIDs().contains(extID.toLower())) {
        item.suspiciousReasons.append(kAdwareReason);
        item.isSuspicious = true;
    }
    return item;
}

std::optional<QString> BrowserExtensionScanner::resolveLocalizedMessage(const QString& key,
                                                                        const QString& extensionDir) const
{
    for (const char* table :
         {"_locales/en/messages.json", "_locales/en_US/messages.json", "_locales/pl/messages.json"}) {
        const auto messages = readJsonObject(m_paths, extensionDir + QLatin1Char('/') + QLatin1String(table));
        if (!messages)
            continue;
        const QJsonValue entry = messages->value(key);
        if (!entry.isObject())
            continue;
        if (const auto message = textOf(entry.toObject(), QStringLiteral("message")))
            return message;
    }
    return std::nullopt;
}

QList<BrowserExtensionItem> BrowserExtensionScanner::scanSafariExtensions() const
{
    QList<BrowserExtensionItem> items;
    const QString folder = m_paths.home(QStringLiteral("Library/Safari/Extensions"));
    const auto entries = AuditorSupport::listVisibleEntries(m_paths, folder);
    if (!entries)
        return items;
    for (const QString& entry : *entries) {
        if (AuditorSupport::lowerExtension(entry) != QLatin1String("safariextz"))
            continue;
        const QString path = folder + QLatin1Char('/') + entry;
        BrowserExtensionItem item;
        item.id = path;
        item.browser = BrowserType::safari;
        item.name = entry.left(entry.lastIndexOf(QLatin1Char('.')));
        item.version = QStringLiteral("1.0");
        item.descriptionText = BrowserExtensionItem::legacySafariDescription();
        item.directoryURL = QUrl::fromLocalFile(path);
        item.permissions = {QStringLiteral("<all_urls>")};
        item.hasFullWebAccess = true;
        item.isSuspicious = true;
        item.suspiciousReasons = {kSafariReason};
        items.append(item);
    }
    return items;
}

QList<BrowserExtensionItem> BrowserExtensionScanner::scanFirefoxExtensions() const
{
    QList<BrowserExtensionItem> items;
    const QString folder = m_paths.home(QStringLiteral("Library/Application Support/Firefox/Profiles"));
    const auto profiles = AuditorSupport::listVisibleEntries(m_paths, folder);
    if (!profiles)
        return items;
    for (const QString& profile : *profiles)
        items += scanFirefoxProfile(folder + QLatin1Char('/') + profile);
    return items;
}

QList<BrowserExtensionItem> BrowserExtensionScanner::scanFirefoxProfile(const QString& profileFolder) const
{
    QList<BrowserExtensionItem> items;
    const auto document = readJsonObject(m_paths, profileFolder + QLatin1String("/extensions.json"));
    if (!document)
        return items;
    const QJsonValue addons = document->value(QStringLiteral("addons"));
    if (!addons.isArray())
        return items;
    const QJsonArray list = addons.toArray();
    if (!std::all_of(list.begin(), list.end(), [](const QJsonValue& v) { return v.isObject(); }))
        return items;
    QSet<QString> registered;
    for (const QJsonValue& value : list) {
        const QJsonObject addon = value.toObject();
        const auto givenId = textOf(addon, QStringLiteral("id"));
        if (givenId)
            registered.insert(*givenId);
        const QString id = givenId.value_or(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
        const QJsonValue localeValue = addon.value(QStringLiteral("defaultLocale"));
        const QJsonObject locale = localeValue.isObject() ? localeValue.toObject() : QJsonObject();
        const QJsonValue active = addon.value(QStringLiteral("active"));
        if (!active.isBool() || !active.toBool())
            continue;
        BrowserExtensionItem item;
        item.id = id;
        item.browser = BrowserType::firefox;
        item.name = textOf(locale, QStringLiteral("name"))
                        .value_or(textOf(addon, QStringLiteral("name")).value_or(id));
        item.version = textOf(addon, QStringLiteral("version")).value_or(QStringLiteral("1.0"));
        item.descriptionText = textOf(locale, QStringLiteral("description"));
        if (!item.descriptionText)
            item.descriptionText = textOf(addon, QStringLiteral("description"));
        item.directoryURL = QUrl::fromLocalFile(profileFolder);
        items.append(item);
    }
    items += unregisteredFirefoxExtensions(profileFolder, registered);
    return items;
}

QList<BrowserExtensionItem>
BrowserExtensionScanner::unregisteredFirefoxExtensions(const QString& profileFolder,
                                                       const QSet<QString>& registered) const
{
    // A package dropped into the profile's extensions folder is installed at the next start,
    // before the add-on list knows it.
    QList<BrowserExtensionItem> items;
    const auto entries =
        AuditorSupport::listVisibleEntries(m_paths, profileFolder + QLatin1String("/extensions"));
    if (!entries)
        return items;
    for (const QString& entry : *entries) {
        const QString id =
            AuditorSupport::lowerExtension(entry) == QLatin1String("xpi") ? entry.chopped(4) : entry;
        if (id.isEmpty() || registered.contains(id))
            continue;
        BrowserExtensionItem item;
        item.id = id;
        item.browser = BrowserType::firefox;
        item.name = id;
        item.version = QStringLiteral("1.0");
        item.directoryURL = QUrl::fromLocalFile(profileFolder);
        items.append(item);
    }
    return items;
}

QList<BrowserExtensionItem> BrowserExtensionScanner::scanFirefoxProfilesIni(const QString& baseDir) const
{
    QList<BrowserExtensionItem> items;
    const QString base = m_paths.home(baseDir);
    const auto bytes =
        AuditorSupport::readWholeFile(m_paths, base + QLatin1String("/profiles.ini"), 1024 * 1024);
    if (!bytes) {
        // A home without its list (copied, or the list lost) still holds its profiles: each
        // folder is read as the macOS home's are.
        for (const QString& profile : AuditorSupport::listVisibleEntries(m_paths, base).value_or(QStringList{}))
            items += scanFirefoxProfile(base + QLatin1Char('/') + profile);
        return items;
    }
    // [ProfileN] sections name each profile's folder, relative to this one unless
    // "IsRelative=0".
    struct Section
    {
        QString path;
        bool relative = true;
    };
    QList<Section> profiles;
    bool inProfile = false;
    for (const QString& raw : QString::fromUtf8(*bytes).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inProfile = line.startsWith(QLatin1String("[Profile"));
            if (inProfile)
                profiles.append(Section{});
            continue;
        }
        if (!inProfile)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QLatin1String("Path"))
            profiles.last().path = value;
        else if (key == QLatin1String("IsRelative"))
            profiles.last().relative = value != QLatin1String("0");
    }
    QStringList seen;
    for (const Section& profile : profiles) {
        if (profile.path.isEmpty())
            continue;
        const QString folder = profile.relative ? base + QLatin1Char('/') + profile.path : profile.path;
        if (seen.contains(folder))
            continue;
        seen.append(folder);
        items += scanFirefoxProfile(folder);
    }
    return items;
}

} // namespace zelvix
