#include "BrowserExtensionScanner.h"

#include "AuditorSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <QUuid>

namespace zelvix {

namespace {

const QString kFullAccessReason =
    QStringLiteral("Rozszerzenie żąda dostępu do wszystkich odwiedzanych stron WWW (<all_urls>).");
const QString kInterceptionReason = QStringLiteral(
    "Wykryto uprawnienie modyfikacji i blokowania ruchu sieciowego w locie (webRequestBlocking).");
const QString kAdwareReason = QStringLiteral(
    "Znana sygnatura złośliwego oprogramowania porywającego wyszukiwarkę lub wstrzykującego reklamy "
    "(Adware IOC).");
const QString kSafariReason =
    QStringLiteral("Przestarzałe rozszerzenie .safariextz o nieograniczonych uprawnieniach systemowych.");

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

BrowserExtensionScanner& BrowserExtensionScanner::shared()
{
    static BrowserExtensionScanner scanner;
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
        item.descriptionText = QStringLiteral("Starsze rozszerzenie Safari (.safariextz)");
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
    for (const QString& profile : *profiles) {
        const QString profileFolder = folder + QLatin1Char('/') + profile;
        const auto document = readJsonObject(m_paths, profileFolder + QLatin1String("/extensions.json"));
        if (!document)
            continue;
        const QJsonValue addons = document->value(QStringLiteral("addons"));
        if (!addons.isArray())
            continue;
        const QJsonArray list = addons.toArray();
        if (!std::all_of(list.begin(), list.end(), [](const QJsonValue& v) { return v.isObject(); }))
            continue;
        for (const QJsonValue& value : list) {
            const QJsonObject addon = value.toObject();
            const QString id = textOf(addon, QStringLiteral("id"))
                                   .value_or(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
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
    }
    return items;
}

} // namespace zelvix
