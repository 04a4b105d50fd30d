#pragma once

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Whether the pointer itself moves: true from the first pointer motion a window of the
/// application receives until the pointer has rested for `restMilliseconds`. A hover that
/// changes while the pointer rests comes from items moving under it (the rows of a table a new
/// sample re-sorted, a list scrolled by the wheel); an effect that fades in as the pointer
/// enters is shown at once then, where a fade would draw several frames for each re-sort under
/// a pointer nobody moves. Main thread.
class PointerMotion : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool moving READ moving NOTIFY movingChanged)

public:
    static constexpr int restMilliseconds = 250;

    explicit PointerMotion(QObject* parent = nullptr);
    ~PointerMotion() override;

    bool moving() const { return m_moving; }

signals:
    void movingChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setMoving(bool moving);

    QTimer m_rest;
    bool m_moving = false;
};

} // namespace zelvix
