/*
 * Runs the scans for code that starts through plugins, event rules, login hooks, injected
 * libraries, embedded login items and the background-items database, and checks the items they
 * return. Each test lays files out in its own PersistenceFixture, hands fx.scanner to one
 * persistence:: function and compares the result. Expected items start from a default
 * PersistenceScanItem, so a field that is not assigned stands for its default. Reasons are
 * compared in their Polish wording and in order. Results are sorted by id only where the listing
 * order within a folder is not part of the check.
 */
#include "KitSentences.h"
#include "PersistenceFixture.h"

using namespace zelvix;
using namespace zelvix::test;

namespace {

// The members go in as ready XML, key and value pairs together, and nothing is escaped here.
QByteArray dict(const QByteArray& members)
{
    return plist("<dict>" + members + "</dict>");
}

} // namespace

TEST(PersistenceHooksTest, AuthorizationAndDirectoryServicesPlugins)
{
    PersistenceFixture fx;
    // The MacOS folder exists but holds no file, so there is no binary to name and the item's
    // executable falls back to the bundle itself.
    fx.dir(QStringLiteral("/Library/Security/SecurityAgentPlugins/Empty.bundle/Contents/MacOS"));
    // The upper-case extension must still count as a bundle, and the file inside MacOS becomes the
    // executable.
    fx.file(QStringLiteral("/Library/Security/SecurityAgentPlugins/Full.BUNDLE/Contents/MacOS/full"));
    // This is no bundle, so four entries in the two plugin folders give three items.
    fx.file(QStringLiteral("/Library/Security/SecurityAgentPlugins/readme.txt"));
    // A plugin in the system folder is listed as well, but gets no reason.
    fx.dir(QStringLiteral("/System/Library/CoreServices/SecurityAgentPlugins/Sys.bundle"));
    // Directory vendors need no bundle extension: a plain file is reported too.
    fx.file(QStringLiteral("/Library/DirectoryVendors/plain-file"));

    auto items = persistence::scanAuthorizationPlugins(fx.scanner);
    ASSERT_EQ(items.size(), 3);
    // Only the two items from /Library are sorted; the system one comes from the second folder and
    // has to stay at index 2. The size check above keeps begin() + 2 inside the list.
    std::sort(items.begin(), items.begin() + 2, [](const auto& a, const auto& b) { return a.id < b.id; });
    const QString empty = QStringLiteral("/Library/Security/SecurityAgentPlugins/Empty.bundle");
    PersistenceScanItem expected;
    expected.id = empty;
    expected.name = GuardSentence::fromPolish(QStringLiteral("Wtyczka autoryzacji: Empty.bundle"));
    expected.category = FindingCategory::authorizationPlugin;
    // Both URLs name the bundle here: the first because a plugin has no separate configuration
    // file, the second as the fallback for an empty MacOS folder.
    expected.configurationURL = expected.executableURL = url(empty);
    expected.label = QStringLiteral("Empty.bundle");
    expected.runAtLoad = true;
    expected.suspiciousReasons = sentencesOf(QStringList{
        QStringLiteral("Niesystemowa wtyczka autoryzacji zainstalowana w SecurityAgentPlugins.")});
    expected.rawMetadata = {{QStringLiteral("pluginPath"), empty}};
    EXPECT_EQ(items[0], expected);
    EXPECT_EQ(items[1].executableURL,
              url(QStringLiteral("/Library/Security/SecurityAgentPlugins/Full.BUNDLE/Contents/MacOS/full")));
    EXPECT_TRUE(items[2].suspiciousReasons.isEmpty());

    const auto vendors = persistence::scanDirectoryServicesPlugins(fx.scanner);
    ASSERT_EQ(vendors.size(), 1);
    EXPECT_EQ(vendors[0].name.polish(), QStringLiteral("Directory Vendor: plain-file"));
    EXPECT_EQ(GuardSentences::polish(vendors[0].suspiciousReasons),
              QStringList{QStringLiteral("Wtyczka dostawcy katalogu w /Library/DirectoryVendors.")});
}

TEST(PersistenceHooksTest, EventRules)
{
    PersistenceFixture fx;
    // The extra folder names the default one again: its rules are listed twice.
    fx.file(QStringLiteral("/etc/emond.d/emond.plist"),
            dict("<key>config</key><dict><key>additionalRulesPaths</key><array>"
                 "<string>/etc/emond.d/rules</string><string>/extra</string></array></dict>"));
    // The middle action has no command, so three actions give two command reasons.
    fx.file(QStringLiteral("/etc/emond.d/rules/two.plist"),
            plist("<dict><key>actions</key><array>"
                  "<dict><key>command</key><string>/bin/first</string></dict>"
                  "<dict><key>type</key><string>Log</string></dict>"
                  "<dict><key>command</key><string>/bin/second</string></dict>"
                  "</array></dict>"));
    // The file does not parse, yet its mere presence in a rules folder is reported.
    fx.file(QStringLiteral("/extra/broken.PLIST"), "<plist><dict>");
    // One plain string among the actions makes the whole array unusable: /bin/c is expected
    // neither as executable nor as argument, although its own entry is well formed.
    fx.file(QStringLiteral("/extra/mixed.plist"),
            dict("<key>actions</key><array><string>x</string><dict><key>command</key><string>/bin/c</"
                 "string></dict></array>"));

    auto items = persistence::scanEventRules(fx.scanner);
    const QString rule = QStringLiteral("/etc/emond.d/rules/two.plist");
    // two.plist counts twice, once through the default folder and once through the extra path
    // naming it again, and /extra adds two files: 2 + 2 = 4.
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0].id, rule);
    EXPECT_EQ(items[1].id, rule);
    EXPECT_EQ(items[0], items[1]);
    const QString base =
        QStringLiteral("Wykryto regułę demona emond (two.plist) — przestarzały mechanizm "
                       "powiadamiania często wykorzystywany przez malware do niewykrywalnej persystencji.");
    EXPECT_EQ(GuardSentences::polish(items[0].suspiciousReasons),
              (QStringList{base, QStringLiteral("Reguła emond wykonuje polecenie systemowe: /bin/first"),
                           QStringLiteral("Reguła emond wykonuje polecenie systemowe: /bin/second")}));
    // Each command adds a reason, but executable and arguments hold a single command, and the last
    // one wins: /bin/second replaces /bin/first.
    EXPECT_EQ(items[0].executableURL, url(QStringLiteral("/bin/second")));
    EXPECT_EQ(items[0].arguments, QStringList{QStringLiteral("/bin/second")});
    EXPECT_EQ(items[0].rawMetadata, (QMap<QString, QString>{{QStringLiteral("emondRule"), rule}}));

    // The repeated rule fills indexes 0 and 1, so only the two items from /extra are put in order.
    std::sort(items.begin() + 2, items.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    // Neither the broken nor the mixed file yields a command, so one reason remains and the
    // command fields stay empty.
    for (int i : {2, 3}) {
        EXPECT_EQ(items[i].suspiciousReasons.size(), 1) << items[i].id.toStdString();
        EXPECT_FALSE(items[i].executableURL.has_value());
        EXPECT_TRUE(items[i].arguments.isEmpty());
    }
}

TEST(PersistenceHooksTest, LoginAndLogoutHooks)
{
    PersistenceFixture fx;
    const QString system = QStringLiteral("/Library/Preferences/com.apple.loginwindow.plist");
    // An empty LogoutHook counts as not set, so this file gives one item, not two.
    fx.file(system,
            dict("<key>LoginHook</key><string>/opt/gone.sh</string><key>LogoutHook</key><string></string>"));
    // Both hooks run the same script and still give two items, because the id ends in the hook's
    // name.
    fx.file(QStringLiteral("~/Library/Preferences/com.apple.loginwindow.plist"),
            dict("<key>LoginHook</key><string>/opt/hook.sh</string><key>LogoutHook</key><string>/opt/"
                 "hook.sh</string>"));
    // This script exists while /opt/gone.sh does not, which is what separates the orphaned item
    // from the others.
    fx.file(QStringLiteral("/opt/hook.sh"));

    const auto items = persistence::scanLogInOutHooks(fx.scanner);
    const QString user = fx.home() + QStringLiteral("/Library/Preferences/com.apple.loginwindow.plist");
    // The order is part of the check: the system file before the user's, and LoginHook before
    // LogoutHook within a file.
    EXPECT_EQ(idsOf(items), (QStringList{system + ":LoginHook", user + ":LoginHook", user + ":LogoutHook"}));
    ASSERT_EQ(items.size(), 3);

    PersistenceScanItem orphan;
    orphan.id = system + QStringLiteral(":LoginHook");
    orphan.name = GuardSentence::plain(QStringLiteral("LoginHook: /opt/gone.sh"));
    orphan.category = FindingCategory::logInOutHook;
    orphan.configurationURL = url(system);
    orphan.executableURL = url(QStringLiteral("/opt/gone.sh"));
    orphan.label = QStringLiteral("LoginHook");
    orphan.arguments = {QStringLiteral("/opt/gone.sh")};
    orphan.runAtLoad = true;
    orphan.isOrphaned = true;
    // The reason for the hook itself comes first, the one for the missing script second.
    orphan.suspiciousReasons = sentencesOf(QStringList{
        QStringLiteral(
            "Wykryto przestarzały mechanizm LoginHook w com.apple.loginwindow.plist. Wykonuje: /opt/gone.sh"),
        QStringLiteral("Wskazany skrypt haka logowania nie istnieje na dysku (osierocony wpis).")});
    orphan.rawMetadata = {{QStringLiteral("hookType"), QStringLiteral("LoginHook")},
                          {QStringLiteral("script"), QStringLiteral("/opt/gone.sh")}};
    EXPECT_EQ(items[0], orphan);
    EXPECT_FALSE(items[2].isOrphaned);
    // With the script on disk, only the reason for the hook itself remains.
    EXPECT_EQ(items[2].suspiciousReasons.size(), 1);
}

TEST(PersistenceHooksTest, InjectedLibraries)
{
    PersistenceFixture fx;
    // When both variables are set, the plain one wins and the app gives one item: /opt/a.dylib is
    // reported, /opt/b.dylib is not.
    fx.file(QStringLiteral("/Applications/Both.app/Contents/Info.plist"),
            dict("<key>LSEnvironment</key><dict><key>DYLD_INSERT_LIBRARIES</key><string>/opt/a.dylib</string>"
                 "<key>__XPC_DYLD_INSERT_LIBRARIES</key><string>/opt/b.dylib</string></dict>"));
    // The plain variable holds a boolean instead of text, so the scan moves on to the XPC variable
    // and reports /opt/b.dylib. This app also shows that the Applications folder in the home is
    // searched.
    fx.file(QStringLiteral("~/Applications/Fallback.app/Contents/Info.plist"),
            dict("<key>LSEnvironment</key><dict><key>DYLD_INSERT_LIBRARIES</key><true/>"
                 "<key>__XPC_DYLD_INSERT_LIBRARIES</key><string>/opt/b.dylib</string></dict>"));
    fx.file(QStringLiteral("/Applications/Clean.app/Contents/Info.plist"),
            dict("<key>CFBundleName</key><string>C</string>"));
    // A property list that cannot be read gives no item here, unlike an emond rule, which is
    // reported even when broken.
    fx.file(QStringLiteral("/Applications/Broken.app/Contents/Info.plist"), "junk");
    // Only b.dylib exists, so the first app's item is orphaned and the second one's is not.
    fx.file(QStringLiteral("/opt/b.dylib"));

    const auto items = persistence::scanDylibInserts(fx.scanner);
    ASSERT_EQ(items.size(), 2);
    const QString app = QStringLiteral("/Applications/Both.app");
    PersistenceScanItem both;
    both.id = app + QStringLiteral(":DYLD_INSERT");
    both.name = GuardSentence::fromPolish(QStringLiteral("Wstrzyknięcie dylib: Both.app"));
    both.category = FindingCategory::dylibInsert;
    both.configurationURL = url(app + QStringLiteral("/Contents/Info.plist"));
    both.executableURL = url(QStringLiteral("/opt/a.dylib"));
    both.label = QStringLiteral("Both.app");
    both.arguments = {QStringLiteral("/opt/a.dylib")};
    // A missing library sets the flag but adds no reason of its own, in contrast to the login
    // hooks.
    both.isOrphaned = true;
    both.suspiciousReasons = sentencesOf(
        QStringList{QStringLiteral("Aplikacja posiada zdefiniowaną zmienną DYLD_INSERT_LIBRARIES w "
                                   "LSEnvironment Info.plist (/opt/a.dylib). "
                                   "Jest to technika wykorzystywana do infekcji procesów.")});
    both.rawMetadata = {{QStringLiteral("app"), app},
                        {QStringLiteral("dylib"), QStringLiteral("/opt/a.dylib")}};
    EXPECT_EQ(items[0], both);
    EXPECT_EQ(items[1].arguments, QStringList{QStringLiteral("/opt/b.dylib")});
    EXPECT_FALSE(items[1].isOrphaned);
    EXPECT_EQ(items[1].id, fx.home() + QStringLiteral("/Applications/Fallback.app:DYLD_INSERT"));
}

TEST(PersistenceHooksTest, EmbeddedLoginItemsConsultTheValidator)
{
    struct Case
    {
        CodeSignStatus status;
        // An empty tail means that no reason is expected for the status.
        QString reasonTail;
    };
    // Of the statuses listed, only a missing and a damaged signature raise a reason. Ad hoc,
    // self-signed and unnotarized helpers are listed without one.
    const Case cases[] = {
        {CodeSignStatus::unsigned_, QStringLiteral("(Brak podpisu cyfrowego).")},
        {CodeSignStatus::invalidSignature, QStringLiteral("(Uszkodzona sygnatura (Zagrożenie!)).")},
        {CodeSignStatus::adHoc, {}},
        {CodeSignStatus::selfSigned, {}},
        {CodeSignStatus::developerIDUnnotarized, {}},
        {CodeSignStatus::appleSystem, {}},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps the status set for one from reaching the next.
        PersistenceFixture fx;
        const QString helper =
            QStringLiteral("/Applications/Host.app/Contents/Library/LoginItems/Helper.app");
        fx.dir(helper);
        // This entry lacks the .app extension and must not become a second item.
        fx.file(QStringLiteral("/Applications/Host.app/Contents/Library/LoginItems/NotAnApp.bundle"));
        // The status is the only input that differs between the cases, so a change in the reasons
        // can come from nothing else.
        fx.sign(helper, c.status);

        const auto items = persistence::scanAppEmbeddedLoginItems(fx.scanner);
        ASSERT_EQ(items.size(), 1);
        PersistenceScanItem expected;
        expected.id = helper;
        expected.name = GuardSentence::plain(QStringLiteral("LoginItem: Helper.app [Host.app]"));
        expected.category = FindingCategory::loginItem;
        // The helper is created as a bare folder, so this path is built from its name and does not
        // show that the file exists.
        expected.configurationURL = url(helper + QStringLiteral("/Contents/Info.plist"));
        expected.executableURL = url(helper);
        expected.label = QStringLiteral("Helper.app");
        expected.runAtLoad = true;
        if (!c.reasonTail.isEmpty())
            expected.suspiciousReasons = sentencesOf(QStringList{
                QStringLiteral(
                    "Wbudowany element startowy aplikacji nie posiada zaufanego podpisu cyfrowego Apple ") +
                c.reasonTail});
        expected.rawMetadata = {{QStringLiteral("parentApp"), QStringLiteral("/Applications/Host.app")},
                                {QStringLiteral("helperPath"), helper}};
        EXPECT_EQ(items[0], expected) << CodeSignStatuses::rawValue(c.status).toStdString();
    }
}

TEST(PersistenceHooksTest, BackgroundTaskDatabaseIsJudgedBySize)
{
    const QString relative = QStringLiteral(
        "~/Library/Application Support/com.apple.backgroundtaskmanagementagent/backgrounditems.btm");
    // The limit is 10 * 1024 * 1024 = 10485760 bytes. A file of exactly that size passes, and one
    // byte more gives the reason.
    for (const std::int64_t size : {std::int64_t(10485760), std::int64_t(10485761)}) {
        PersistenceFixture fx;
        // Without the database there is no item at all, so this has to run before the file is
        // created.
        EXPECT_TRUE(persistence::scanBTMBackgroundItems(fx.scanner).isEmpty());
        fx.sparseFile(relative, size);
        const auto items = persistence::scanBTMBackgroundItems(fx.scanner);
        ASSERT_EQ(items.size(), 1);
        // The item carries the expanded path, not the one starting with "~".
        const QString path = fx.logical(relative);
        PersistenceScanItem expected;
        expected.id = path;
        expected.name = GuardSentence::plain(QStringLiteral("macOS Background Tasks (BTM)"));
        expected.category = FindingCategory::loginItem;
        expected.configurationURL = url(path);
        // The label is the name of the folder that holds the database.
        expected.label = QStringLiteral("com.apple.backgroundtaskmanagementagent");
        expected.runAtLoad = true;
        if (size > 10485760)
            expected.suspiciousReasons = sentencesOf(QStringList{
                QStringLiteral("Baza backgrounditems.btm przekracza 10 MB, co wskazuje na anomalię.")});
        expected.rawMetadata = {{QStringLiteral("path"), path},
                                {QStringLiteral("size"), QString::number(size)}};
        EXPECT_EQ(items[0], expected);
    }
}
