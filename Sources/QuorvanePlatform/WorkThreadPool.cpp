#include "WorkThreadPool.h"

namespace zelvix::platform {

QThreadPool& workThreadPool()
{
    // Ended at exit as Qt's global pool is: after the work still running has finished.
    static QThreadPool pool;
    return pool;
}

void keepQtGlobalPoolForPainting()
{
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

} // namespace zelvix::platform
