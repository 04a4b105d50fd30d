/*
 * Exercises the extension scanner at three depths: one manifest judged in memory, localized
 * placeholders looked up in message tables on disk, and a whole home folder scanned across
 * browsers. An AuditorFixture supplies the home folder, and a test writes its files there before
 * the scanner, built from the fixture's paths, reads them. Reasons are compared as the Polish text
 * given by GuardSentences::polish, so both their wording and their order count. The full scan is
 * checked by index, so those checks hold only as long as the expected sort order does.
 */
#include "BrowserExtensionScanner.h"
#include "AuditorFixture.h"

#include <QJsonDocument>
#include <QUuid>

#include <gtest/gtest.h>

namespace zelvix {
namespace {

using test::AuditorFixture;

// Compared whole with the scanner's polished reasons, as are the two texts below, so a change of
// wording there has to be repeated here.
const QString kFullAccess =
    QStringLiteral("Rozszerzenie żąda dostępu do wszystkich odwiedzanych stron WWW (<all_urls>).");
const QString kInterception = QStringLiteral(
    "Wykryto uprawnienie modyfikacji i blokowania ruchu sieciowego w locie (webRequestBlocking).");
const QString kAdware =
    QStringLiteral("Znana sygnatura złośliwego oprogramowania porywającego wyszukiwarkę lub "
                   "wstrzykującego reklamy (Adware IOC).");

// Relative to the home folder and without a closing slash; the tests append "/Default" or
// "/Profile 1" to it.
const QString kChrome = QStringLiteral("Library/Application Support/Google/Chrome");

// Text that does not parse, or whose top level is not an object, gives an empty object. A typo in
// a case's manifest therefore shows up as missing permissions, not as a parse error.
QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Full access and suspicion are separate verdicts: a host wildcard sets fullAccess and adds a
// reason, yet the item stays unsuspicious until interception or an adware identifier joins it.
struct ManifestCase
{
    const char* label;
    const char* manifest;
    const char* id;
    // In the scanner's order, which is permissions, host_permissions, optional_permissions,
    // whatever the order in the JSON: a manifest listing "c", "a", "b" under optional, plain and
    // host keys gives a, b, c.
    QStringList permissions;
    bool fullAccess;
    bool suspicious;
    QStringList reasons;
};

TEST(BrowserExtensionScanner, JudgesManifestPermissionsAndIdentifiers)
{
    // A list holding an object is dropped whole, so "tabs" vanishes beside {"x":1} while the host
    // list of the same manifest survives. The adware rows use one upper-case and one lower-case
    // identifier, and both must match.
    const ManifestCase cases[] = {
        {"no permissions", R"({"name":"Plain"})", "aaaa", {}, false, false, {}},
        {"optional <all_urls> alone is listed, not suspicious",
         R"({"optional_permissions":["<all_urls>"]})",
         "aaaa",
         {"<all_urls>"},
         true,
         false,
         {kFullAccess}},
        {"host wildcard prefix",
         R"({"host_permissions":["https://*.example.org/*"]})",
         "aaaa",
         {"https://*.example.org/*"},
         true,
         false,
         {kFullAccess}},
        {"a permission object spoils its whole list",
         R"({"permissions":["tabs",{"x":1}],"host_permissions":["*://*/*"]})",
         "aaaa",
         {"*://*/*"},
         true,
         false,
         {kFullAccess}},
        {"lists join in key order",
         R"({"optional_permissions":["c"],"permissions":["a"],"host_permissions":["b"]})",
         "aaaa",
         {"a", "b", "c"},
         false,
         false,
         {}},
        {"traffic interception",
         R"({"permissions":["webRequest","webRequestBlocking"]})",
         "aaaa",
         {"webRequest", "webRequestBlocking"},
         false,
         true,
         {kInterception}},
        {"upper-case adware id", R"({})", "HOPEDFKHIAHKGHJOHFELPCJFKCOHKFFK", {}, false, true, {kAdware}},
        {"three reasons in rule order",
         R"({"permissions":["webRequestBlocking","<all_urls>"]})",
         "ogffglpnnmjbflocngppfepjhhghkdhl",
         {"webRequestBlocking", "<all_urls>"},
         true,
         true,
         {kFullAccess, kInterception, kAdware}},
    };
    // No message tables are written, as none of these names is a placeholder. One scanner serves
    // all the cases, so nothing may carry over from one manifest to the next.
    AuditorFixture fixture;
    const BrowserExtensionScanner scanner(fixture.paths());
    for (const ManifestCase& c : cases) {
        SCOPED_TRACE(c.label);
        const BrowserExtensionItem item = scanner.parseChromiumManifest(
            json(c.manifest), QString::fromLatin1(c.id), fixture.home(), BrowserType::edge);
        // The identifier comes back exactly as passed, even where it was matched in upper case.
        EXPECT_EQ(item.id, QString::fromLatin1(c.id));
        EXPECT_EQ(item.permissions, c.permissions);
        EXPECT_EQ(item.hasFullWebAccess, c.fullAccess);
        EXPECT_EQ(item.isSuspicious, c.suspicious);
        EXPECT_EQ(GuardSentences::polish(item.suspiciousReasons), c.reasons);
        EXPECT_EQ(item.browser, BrowserType::edge);
    }
}

// Only the pl table holds appName. The en table lacks it and the en_US table does not parse, and
// neither may keep the lookup from finding the Polish name.
TEST(BrowserExtensionScanner, ResolvesLocalizedNamesFromTheThreeTables)
{
    AuditorFixture fixture;
    const QString folder = QStringLiteral("ext/1.0");
    fixture.writeHome(folder + "/_locales/en/messages.json", R"({"other":{"message":"Other"}})");
    fixture.writeHome(folder + "/_locales/en_US/messages.json", "not json");
    fixture.writeHome(
        folder + "/_locales/pl/messages.json",
        R"({"appName":{"message":"Polska nazwa"},"appDesc":{"message":7},"Case":{"message":"C"}})");
    const BrowserExtensionScanner scanner(fixture.paths());
    // The version folder, that is the parent of _locales, is what the lookup expects.
    const QString dir = fixture.home() + "/" + folder;

    const BrowserExtensionItem found = scanner.parseChromiumManifest(
        json(R"({"name":"__MSG_appName__","description":"__MSG_appDesc__","version":"2.1"})"), "x", dir,
        BrowserType::chrome);
    EXPECT_EQ(found.name, QStringLiteral("Polska nazwa"));
    // A message that is not text resolves to nothing: the placeholder stays.
    EXPECT_EQ(found.descriptionText, QStringLiteral("__MSG_appDesc__"));
    EXPECT_EQ(found.version, QStringLiteral("2.1"));
    // Keys are matched with their case: the table holds "Case", so "case" finds nothing.
    EXPECT_EQ(scanner.resolveLocalizedMessage("case", dir), std::nullopt);

    // The home folder has no _locales below it, so the placeholder itself becomes the name. A
    // description missing from the manifest stays unset and does not turn into an empty text.
    const BrowserExtensionItem missing = scanner.parseChromiumManifest(
        json(R"({"name":"__MSG_absent__"})"), "x", fixture.home(), BrowserType::chrome);
    EXPECT_EQ(missing.name, QStringLiteral("__MSG_absent__"));
    EXPECT_EQ(missing.descriptionText, std::nullopt);
}

// Nine items must come out: three copies of one extension, the nameless one, one each from Edge,
// Arc and Safari, and two Firefox add-ons. The other entries are there to be skipped.
TEST(BrowserExtensionScanner, ScansEveryBrowserFolderOfTheHome)
{
    AuditorFixture fixture;
    // The same extension in two Chrome profiles and in Brave: three items.
    for (const QString& base :
         {kChrome + "/Default", kChrome + "/Profile 1",
          QStringLiteral("Library/Application Support/BraveSoftware/Brave-Browser/Default")})
        fixture.writeHome(base + "/Extensions/abcd/1.0_0/manifest.json",
                          R"({"name":"apple helper","version":"3"})");
    // An empty object is still a manifest: the extension folder gives both id and name, and the
    // version becomes "1.0", not the folder's "5_0".
    fixture.writeHome(kChrome + "/Default/Extensions/noname/5_0/manifest.json", R"({})");
    // A manifest that does not parse, or whose top level is an array, yields no item, so the
    // fallback to the folder's name must not apply here.
    fixture.writeHome(kChrome + "/Default/Extensions/broken/1/manifest.json", R"({"name": )");
    fixture.writeHome(kChrome + "/Default/Extensions/array/1/manifest.json", R"(["name"])");
    fixture.makeHomeFolder(kChrome + "/Default/Extensions/empty");
    // A plain file beside the profile folders must not be taken for a profile.
    fixture.writeHome(kChrome + "/Local State", "{}");
    // No permissions are asked for, so the identifier alone makes this item suspicious and moves
    // it to the front.
    fixture.writeHome(
        "Library/Application Support/Microsoft Edge/Default/Extensions/bnaodffkblpnpkddpkknhdcfkgjbfhno/1/"
        "manifest.json",
        R"({"name":"Banana Deals"})");
    // Arc keeps its profiles one level deeper, under "User Data".
    fixture.writeHome("Library/Application Support/Arc/User Data/Default/Extensions/z/1/manifest.json",
                      R"({"name":"Zebra","permissions":["webRequestBlocking"]})");
    // The capitals show that the suffix is matched without regard to case; it is also cut from the
    // name. The content is no real archive, so the item rests on the file's name and place.
    const QString safari = fixture.writeHome("Library/Safari/Extensions/Old Tool.SAFARIEXTZ", "x");
    fixture.writeHome("Library/Safari/Extensions/readme.txt", "x");
    // An add-on counts only if "active" is the JSON value true: false, a missing flag and the text
    // "true" are all left out. The name in defaultLocale wins over the top-level one.
    fixture.writeHome("Library/Application Support/Firefox/Profiles/a.default/extensions.json", R"({"addons":[
        {"id":"on@example.org","active":true,"name":"Top","defaultLocale":{"name":"Localized","description":"D"},"version":"9"},
        {"active":true,"name":"No Id"},
        {"id":"off@example.org","active":false,"name":"Off"},
        {"id":"unset@example.org","name":"Unset"},
        {"id":"string@example.org","active":"true","name":"String flag"}]})");
    // The number among the add-ons discards the whole list, so the valid entry "x" must not appear
    // either.
    fixture.writeHome("Library/Application Support/Firefox/Profiles/b.mixed/extensions.json",
                      R"({"addons":[{"id":"x","active":true},3]})");

    const QList<BrowserExtensionItem> items = BrowserExtensionScanner(fixture.paths()).scanAllBrowsers();
    QStringList names;
    for (const BrowserExtensionItem& item : items)
        names.append(item.name);
    // Suspicious first, then by name without regard to case.
    EXPECT_EQ(names, (QStringList{"Banana Deals", "Old Tool", "Zebra", "apple helper", "apple helper",
                                  "apple helper", "Localized", "No Id", "noname"}));

    const BrowserExtensionItem& old = items[1];
    // A Safari extension has no identifier of its own here; the full path of its file serves
    // instead.
    EXPECT_EQ(old.id, fixture.home() + "/Library/Safari/Extensions/Old Tool.SAFARIEXTZ");
    EXPECT_EQ(old.id, safari);
    EXPECT_EQ(old.browser, BrowserType::safari);
    EXPECT_EQ(old.permissions, QStringList{"<all_urls>"});
    EXPECT_TRUE(old.hasFullWebAccess);
    EXPECT_EQ(old.descriptionText, QStringLiteral("Starsze rozszerzenie Safari (.safariextz)"));

    const BrowserExtensionItem& localized = items[6];
    EXPECT_EQ(localized.id, QStringLiteral("on@example.org"));
    EXPECT_EQ(localized.version, QStringLiteral("9"));
    EXPECT_EQ(localized.descriptionText, QStringLiteral("D"));
    // The folder given is the profile's, where extensions.json lies.
    EXPECT_EQ(localized.directoryURL.toLocalFile(),
              fixture.home() + "/Library/Application Support/Firefox/Profiles/a.default");
    EXPECT_TRUE(localized.permissions.isEmpty());

    // A Firefox add-on without an id gets a fresh upper-case UUID without braces.
    const QString generated = items[7].id;
    // QUuid::fromString accepts either case, with or without braces, so the next two checks are
    // needed to pin the form.
    EXPECT_FALSE(QUuid::fromString(generated).isNull());
    EXPECT_EQ(generated, generated.toUpper());
    EXPECT_FALSE(generated.startsWith(QLatin1Char('{')));

    const BrowserExtensionItem& noname = items[8];
    EXPECT_EQ(noname.id, QStringLiteral("noname"));
    EXPECT_EQ(noname.version, QStringLiteral("1.0"));
    // For Chromium browsers the folder is the version folder that holds the manifest.
    EXPECT_EQ(noname.directoryURL.toLocalFile(),
              fixture.home() + "/" + kChrome + "/Default/Extensions/noname/5_0");
    // The three "apple helper" items tie on name; the first of them has to be a Chrome one, not
    // Brave's.
    EXPECT_EQ(items[3].browser, BrowserType::chrome);
}

TEST(BrowserExtensionScanner, AHomeWithoutBrowsersHasNoExtensions)
{
    AuditorFixture fixture;
    EXPECT_TRUE(BrowserExtensionScanner(fixture.paths()).scanAllBrowsers().isEmpty());
}

} // namespace
} // namespace zelvix
