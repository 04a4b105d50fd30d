#pragma once

#include "settings/ActionResultSink.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace zelvix {

/// Reports into an object's `lastActionMessage` and `lastActionWasError` properties (the
/// dashboard state's actions a host hands to a screen). Nothing happens once the object is gone.
/// Main thread.
class PropertyActionResults final : public ActionResultSink
{
public:
    explicit PropertyActionResults(QObject* target) : m_target(target) {}

    void report(const QString& message, bool isError) override;

private:
    QPointer<QObject> m_target;
};

/// Where a screen's action results go: the dashboard state its host handed it, else
/// `fallback` (the shared services' sink).
std::shared_ptr<ActionResultSink> actionResultsFor(QObject* dashboard,
                                                   std::shared_ptr<ActionResultSink> fallback);

} // namespace zelvix
