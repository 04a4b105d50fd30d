#include "BaselineFixture.h"

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;

TEST(BaselineLinuxPlacesTest, TheBaselineSeesANewAutostartEntry)
{
    BaselineFixture fx;
    fx.file(QStringLiteral("/usr/bin/true"));
    fx.file(QStringLiteral("/etc/systemd/system/clean.service"), "[Service]\nExecStart=/usr/bin/true\n");
    SystemBaselineManager manager = fx.manager();
    manager.createBaselineSnapshot(fx.scanner.scanAllSynchronously());

    fx.file(QStringLiteral("~/.config/autostart/x.desktop"), "[Desktop Entry]\nName=X\nExec=/tmp/x.sh\n");
    fx.file(QStringLiteral("/etc/cron.d/job"), "* * * * * root /usr/bin/true\n");
    const auto report = manager.diffCurrentAgainstBaseline(fx.scanner.scanAllSynchronously());
    ASSERT_TRUE(report);
    QStringList added;
    for (const auto& item : report->addedItems)
        added << item.name;
    EXPECT_EQ(added, (QStringList{"Autostart XDG: X", "Cron [job] linia 1"}));
    EXPECT_TRUE(report->removedItems.isEmpty());
}
