/*
 * Registers two screen models as types QML can create, which must happen before QML importing
 * Zelvix 1.0 loads.
 */
#include "BenchmarkReportRegistration.h"

#include "DiskBenchmarkScreenModel.h"
#include "SystemReportModalModel.h"

#include <QQmlEngine>

namespace zelvix {

void registerBenchmarkReportTypes()
{
    qmlRegisterType<DiskBenchmarkScreenModel>("Zelvix", 1, 0, "DiskBenchmarkScreenModel");
    qmlRegisterType<SystemReportModalModel>("Zelvix", 1, 0, "SystemReportModalModel");
}

} // namespace zelvix
