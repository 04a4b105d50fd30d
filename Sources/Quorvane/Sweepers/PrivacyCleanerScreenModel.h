#pragma once

#include "PrivacyScanner.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

namespace zelvix {

/// What one privacy cleaner screen shows of the shared scanner: the sections with their rows,
/// the selection's summary, the header buttons' effects and the confirmation before a clean.
/// The data of record (list, selection, flags, result line) stays with the scanner. Main thread.
class PrivacyCleanerScreenModel : public QObject
{
    Q_OBJECT
    /// The scanner shown; set by the screen.
    Q_PROPERTY(PrivacyScanner* scanner READ scanner WRITE setScanner NOTIFY scannerChanged)
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY changed)
    Q_PROPERTY(bool isCleaning READ isCleaning NOTIFY changed)
    Q_PROPERTY(bool hasItems READ hasItems NOTIFY changed)
    /// One map per non-empty category, in section order: category, title, and items (maps of
    /// id, appName, icon, sizeText, countText, isSafeDefault, selected).
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY changed)
    Q_PROPERTY(QString allOrNoneTitle READ allOrNoneTitle NOTIFY changed)
    /// "Zalecane" and the all-or-none button: hidden with nothing to tick or while busy.
    Q_PROPERTY(bool showsSelectionButtons READ showsSelectionButtons NOTIFY changed)
    Q_PROPERTY(QString selectionSummary READ selectionSummary NOTIFY changed)
    Q_PROPERTY(QString selectionTotal READ selectionTotal NOTIFY changed)
    /// The scanner's result line, empty while it has none.
    Q_PROPERTY(QString actionMessage READ actionMessage NOTIFY changed)
    /// The confirmation's lines: one per selected item ("Google Chrome · Historia …").
    Q_PROPERTY(QStringList confirmationLines READ confirmationLines NOTIFY changed)
    Q_PROPERTY(QString confirmationTitle READ confirmationTitle CONSTANT)
    Q_PROPERTY(QString confirmationMessage READ confirmationMessage CONSTANT)
    Q_PROPERTY(QString confirmationAction READ confirmationAction CONSTANT)
    Q_PROPERTY(QString confirmationCancel READ confirmationCancel CONSTANT)

public:
    explicit PrivacyCleanerScreenModel(QObject* parent = nullptr);

    PrivacyScanner* scanner() const { return m_scanner.data(); }
    void setScanner(PrivacyScanner* scanner);

    bool isScanning() const;
    bool isCleaning() const;
    bool hasItems() const;
    QVariantList sections() const;
    bool hasSelection() const;
    QString allOrNoneTitle() const;
    bool showsSelectionButtons() const;
    QString selectionSummary() const;
    QString selectionTotal() const;
    QString actionMessage() const;
    QStringList confirmationLines() const;
    QString confirmationTitle() const;
    QString confirmationMessage() const;
    QString confirmationAction() const;
    QString confirmationCancel() const;

    /// The screen appeared: a scan when the list is empty, else nothing.
    Q_INVOKABLE void appear();
    /// Ticks or unticks one item.
    Q_INVOKABLE void setSelected(const QString& id, bool selected);
    /// "Zalecane": exactly the safe items.
    Q_INVOKABLE void selectRecommended();
    /// "Wszystko" / "Odznacz".
    Q_INVOKABLE void toggleAll();
    Q_INVOKABLE void refresh();
    /// The confirmation's "Usuń trwale".
    Q_INVOKABLE void clean();

signals:
    void scannerChanged();
    void changed();

private:
    QPointer<PrivacyScanner> m_scanner;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace zelvix
