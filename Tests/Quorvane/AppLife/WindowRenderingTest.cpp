#include "WindowRendering.h"

#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

// The scene-graph backend and frame spacing the choice leaves with the user's variables as
// given (empty: unset); both are put back afterwards.
struct Outcome
{
    QString backend;
    QByteArray idleTime;
};

Outcome chooseWith(const QByteArray& quickBackend, const QByteArray& idleTime)
{
    const QString before = QQuickWindow::sceneGraphBackend();
    const auto set = [](const char* name, const QByteArray& value) {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    set("QT_QUICK_BACKEND", quickBackend);
    set("QT_QPA_UPDATE_IDLE_TIME", idleTime);
    WindowRendering::apply();
    const Outcome outcome{QQuickWindow::sceneGraphBackend(), qgetenv("QT_QPA_UPDATE_IDLE_TIME")};
    QQuickWindow::setSceneGraphBackend(before);
    qunsetenv("QT_QUICK_BACKEND");
    qunsetenv("QT_QPA_UPDATE_IDLE_TIME");
    return outcome;
}

} // namespace

TEST(WindowRenderingTest, SoftwareRendererAndFrameSpacingUnlessTheUserChose)
{
    const Outcome chosen = chooseWith({}, {});
    EXPECT_EQ(chosen.backend, QStringLiteral("software"));
    EXPECT_EQ(chosen.idleTime, "33") << "software frames are painted on the processor";

    const Outcome gpu = chooseWith("rhi", {});
    EXPECT_NE(gpu.backend, QStringLiteral("software"));
    EXPECT_EQ(gpu.idleTime, "16");

    const Outcome users = chooseWith("rhi", "8");
    EXPECT_NE(users.backend, QStringLiteral("software"));
    EXPECT_EQ(users.idleTime, "8");
}
