#include "guard/VaultAndSettings/GuardVaultPresenter.h"
#include "guard-texts/GuardKindNames.h"

#include <gtest/gtest.h>

namespace zelvix::test {
namespace {

QuarantineRecord record(FindingCategory category, qint64 bytes = 0)
{
    QuarantineRecord r;
    r.id = QUuid::createUuid();
    r.category = category;
    r.fileSizeBytes = bytes;
    return r;
}

TEST(GuardVaultPresenterTest, CountTotalSizeAndTopCategory)
{
    using C = FindingCategory;
    struct Case
    {
        const char* name;
        QList<QuarantineRecord> records;
        QString title, size, topValue, topLabel;
    };
    const Case cases[] = {
        {"empty", {}, "Quarantine Vault (0)", "Zero KB", "0×", ""},
        {"one of 2048 bytes",
         {record(C::malwareSignature, 2048)},
         "Quarantine Vault (1)",
         "2 KB",
         "1×",
         GuardKindNames::of(C::malwareSignature)},
        {"two and three",
         {record(C::malwareSignature, 1), record(C::userLaunchAgent, 1), record(C::malwareSignature, 1),
          record(C::userLaunchAgent, 1), record(C::userLaunchAgent, 1'000'000)},
         "Quarantine Vault (5)",
         "1 MB",
         "3×",
         GuardKindNames::of(C::userLaunchAgent)},
        {"a tie goes to the first in the list",
         {record(C::userLaunchAgent), record(C::malwareSignature), record(C::malwareSignature),
          record(C::userLaunchAgent)},
         "Quarantine Vault (4)",
         "Zero KB",
         "2×",
         GuardKindNames::of(C::userLaunchAgent)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VaultSummary summary = GuardVaultPresenter::summarize(c.records);
        EXPECT_EQ(summary.count, c.records.size());
        EXPECT_EQ(GuardVaultPresenter::title(summary.count), c.title);
        EXPECT_EQ(GuardVaultPresenter::sizeText(summary.totalBytes), c.size);
        EXPECT_EQ(GuardVaultPresenter::topCategoryValue(summary), c.topValue);
        EXPECT_EQ(GuardVaultPresenter::topCategoryLabel(summary), c.topLabel);
        EXPECT_EQ(summary.topCategory.has_value(), !c.records.isEmpty());
    }
}

TEST(GuardVaultPresenterTest, DigestTextAndCopy)
{
    const QString hex = QStringLiteral("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08");
    const struct
    {
        QString stored, shown;
        bool copy;
    } cases[] = {
        {"", "—", false},
        {"N/A", "N/A", true},
        {"unknown", "unknown", true},
        {hex, hex, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        EXPECT_EQ(GuardVaultPresenter::digestText(c.stored), c.shown);
        EXPECT_EQ(GuardVaultPresenter::canCopyDigest(c.stored), c.copy);
    }
}

TEST(GuardVaultPresenterTest, OwnerPermissionsAndNames)
{
    const struct
    {
        qint64 bits;
        const char* octal;
    } permissions[] = {{420, "644"}, {493, "755"}, {0, "0"}, {04755, "4755"}};
    for (const auto& p : permissions)
        EXPECT_EQ(GuardVaultPresenter::permissionsText(p.bits), QString::fromLatin1(p.octal)) << p.bits;

    EXPECT_EQ(GuardVaultPresenter::ownerText(501, 20), "501 / 20");
    EXPECT_EQ(GuardVaultPresenter::ownerText(4294967295u, 0), "4294967295 / 0");

    EXPECT_EQ(GuardVaultPresenter::fileName(QUrl::fromLocalFile("/home/u/Downloads/tool.sh")), "tool.sh");
    EXPECT_EQ(GuardVaultPresenter::fileName(QUrl("file:///home/u/Bundle.app/")), "Bundle.app");
    EXPECT_EQ(GuardVaultPresenter::deleteAllTitle(3), "Permanently delete 3 file(s) from quarantine");
    EXPECT_EQ(GuardVaultPresenter::deleteOneTitle("tool.sh"), "Permanently delete tool.sh from quarantine");
}

} // namespace
} // namespace zelvix::test
