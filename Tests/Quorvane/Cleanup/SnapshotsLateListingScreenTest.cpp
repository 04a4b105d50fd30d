#include "APFSSnapshotsScreenModel.h"

#include "EventWait.h"
#include "QmlRegistration.h"
#include "QuickItemSearch.h"
#include "WorkerGate.h"
#include "fake/FakeToolRunner.h"
#include "WorkThreadPool.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQuickItem>
#include <QQuickView>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

using namespace zelvix;
using namespace zelvix::test;
using zelvix::platform::FakeToolRunner;

namespace {

/// The captured listings, answered only once the test opens the gate: the listing's pool
/// thread waits there while the tab is laid out and drawn.
class GatedTools final : public platform::ToolRunner
{
public:
    platform::ToolResult run(const platform::ToolRequest& request) override
    {
        gate.wait();
        return captured.run(request);
    }

    WorkerGate gate;
    FakeToolRunner captured;
};

QRectF sceneRect(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// A listing that ends after the tab's first frame makes its filter pills anew in the laid-out
// filter bar. The frame, the listing's delivery, the freeing of the old pills and the next
// polish are stepped one by one, in the order a busy machine brings them.
TEST(SnapshotsLateListingScreenTest, PillsMadeAfterTheFirstFrameAreLaidOutSideBySide)
{
    registerQmlTypes();
    GatedTools tools;
    tools.captured.enqueue(APFSSnapshotsManager::timeMachineTool,
                           FakeToolRunner::exited(0, "Snapshots for disk /:\n"
                                                     "com.apple.TimeMachine.2025-03-07-142200.local\n"
                                                     "com.apple.TimeMachine.2025-03-06-221407.local\n"));
    APFSSnapshotsScreenModel model(APFSSnapshotsScreenModel::Services::through(tools, {}));
    // However the test ends, the listing's thread is let through and done before the tools go.
    const auto drain = qScopeGuard([&tools] {
        tools.gate.open();
        zelvix::platform::workThreadPool().waitForDone();
    });
    QSignalSpy listings(&model, &APFSSnapshotsScreenModel::listingFinished);

    auto view = std::make_unique<QQuickView>();
    view->setResizeMode(QQuickView::SizeViewToRootObject);
    view->setInitialProperties({{QStringLiteral("model"), QVariant::fromValue<QObject*>(&model)}});
    view->setSource(QUrl(QStringLiteral("qrc:/zelvix/qml/Cleanup/APFSSnapshotsView.qml")));
    ASSERT_NE(view->rootObject(), nullptr);
    view->rootObject()->setWidth(486);
    QSignalSpy frames(view.get(), &QQuickWindow::frameSwapped);
    view->show();
    ASSERT_TRUE(waitUntil([&] { return frames.count() > 0 && tools.gate.hasWaiter(); }));
    ASSERT_TRUE(model.isLoading());

    tools.gate.open();
    zelvix::platform::workThreadPool().waitForDone();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::FutureCallOut);
    ASSERT_EQ(listings.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    view->grabWindow();

    const QList<SnapshotFilterPill> expected = model.pills();
    ASSERT_EQ(expected.size(), 3);
    qreal rightOfPrevious = -1;
    for (const SnapshotFilterPill& pill : expected) {
        const QString name =
            QStringLiteral("snapshotPill_") + (pill.filter.isEmpty() ? QStringLiteral("all") : pill.filter);
        const QQuickItem* shown = QuickItemSearch::findItem(view->rootObject(), name);
        ASSERT_NE(shown, nullptr) << name.toStdString();
        EXPECT_EQ(shown->property("title").toString(), pill.title);
        const QRectF place = sceneRect(shown);
        EXPECT_GT(place.width(), 0) << name.toStdString();
        EXPECT_GE(place.left(), rightOfPrevious) << name.toStdString();
        rightOfPrevious = place.right();
    }
    const QString olderRow = QStringLiteral("snapshotRow_com.apple.TimeMachine.2025-03-06-221407.local");
    EXPECT_NE(QuickItemSearch::findItem(view->rootObject(), olderRow), nullptr);
}

} // namespace
