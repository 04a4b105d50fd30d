#pragma once

#include "settings/ActionResultSink.h"

#include <QList>
#include <QString>

namespace zelvix::test {

/// Keeps every reported outcome, as the dashboard's last action message and flag would.
class RecordingActionResults final : public ActionResultSink
{
public:
    struct Report
    {
        QString message;
        bool isError = false;
        bool operator==(const Report&) const = default;
    };

    void report(const QString& message, bool isError) override { reports.append({message, isError}); }

    QList<Report> reports;
};

} // namespace zelvix::test
