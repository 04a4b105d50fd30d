#include "QmlLoadChecker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

namespace zelvix::test {
namespace {

QMutex g_mutex;
QStringList* g_sink = nullptr;
QtMessageHandler g_previous = nullptr;

void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        QMutexLocker lock(&g_mutex);
        if (g_sink)
            g_sink->append(message);
    }
    if (g_previous)
        g_previous(type, context, message);
}

} // namespace

struct QmlLoadChecker::Private
{
    QStringList warnings;
    std::unique_ptr<QQuickView> view;
};

QmlLoadChecker::QmlLoadChecker() : d(std::make_unique<Private>())
{
    QMutexLocker lock(&g_mutex);
    g_sink = &d->warnings;
    g_previous = qInstallMessageHandler(recordMessage);
}

QmlLoadChecker::~QmlLoadChecker()
{
    d->view.reset();
    QMutexLocker lock(&g_mutex);
    qInstallMessageHandler(g_previous);
    g_previous = nullptr;
    g_sink = nullptr;
}

bool QmlLoadChecker::load(const QString& url)
{
    return loadWithProperties(url, {});
}

bool QmlLoadChecker::loadWithProperties(const QString& url, const QVariantMap& initialProperties)
{
    d->view = std::make_unique<QQuickView>();
    QObject::connect(d->view->engine(), &QQmlEngine::warnings, [this](const QList<QQmlError>& errors) {
        QMutexLocker lock(&g_mutex);
        for (const QQmlError& e : errors)
            d->warnings.append(e.toString());
    });
    d->view->setInitialProperties(initialProperties);
    d->view->setResizeMode(QQuickView::SizeViewToRootObject);
    d->view->setSource(QUrl(url));
    if (d->view->status() != QQuickView::Ready) {
        for (const QQmlError& e : d->view->errors())
            d->warnings.append(e.toString());
        return false;
    }
    d->view->show();
    settle(100);
    return true;
}

QQuickItem* QmlLoadChecker::root() const
{
    return d->view ? d->view->rootObject() : nullptr;
}

QQuickWindow* QmlLoadChecker::window() const
{
    return d->view.get();
}

QObject* QmlLoadChecker::find(const QString& objectName) const
{
    return root() ? root()->findChild<QObject*>(objectName) : nullptr;
}

QStringList QmlLoadChecker::warnings() const
{
    QMutexLocker lock(&g_mutex);
    return d->warnings;
}

void QmlLoadChecker::settle(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace zelvix::test
