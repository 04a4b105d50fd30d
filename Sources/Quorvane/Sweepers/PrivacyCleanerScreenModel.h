#pragma once

#include "PrivacyScanner.h"
#include "PrivacyTraceSection.h"
#include "PrivacyTraceRow.h"
#include "RecordListModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace zelvix {

/// What one privacy cleaner screen shows of the shared scanner: the sections with their rows,
/// the selection's summary, the header buttons' effects and the confirmation before a clean.
/// The data of record (list, selection, flags, result line) stays with the scanner. Every
/// property is worked out again when the scanner changes and reports only when its value
/// changed; each section's rows update in place, so a tick changes one row. Main thread.
class PrivacyCleanerScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    /// The scanner shown; set by the screen.
    Q_PROPERTY(zelvix::PrivacyScanner* scanner READ scanner WRITE setScanner NOTIFY scannerChanged)
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY isScanningChanged)
    Q_PROPERTY(bool isCleaning READ isCleaning NOTIFY isCleaningChanged)
    Q_PROPERTY(bool hasItems READ hasItems NOTIFY hasItemsChanged)
    /// The non-empty categories in section order, `PrivacyTraceSection`s.
    Q_PROPERTY(zelvix::RecordListModel* sections READ sections CONSTANT)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY hasSelectionChanged)
    Q_PROPERTY(QString allOrNoneTitle READ allOrNoneTitle NOTIFY allOrNoneTitleChanged)
    /// "Zalecane" and the all-or-none button: hidden with nothing to tick or while busy.
    Q_PROPERTY(bool showsSelectionButtons READ showsSelectionButtons NOTIFY showsSelectionButtonsChanged)
    Q_PROPERTY(QString selectionSummary READ selectionSummary NOTIFY selectionSummaryChanged)
    Q_PROPERTY(QString selectionTotal READ selectionTotal NOTIFY selectionTotalChanged)
    /// The scanner's result line, empty while it has none.
    Q_PROPERTY(QString actionMessage READ actionMessage NOTIFY actionMessageChanged)
    /// What the last clean left because a browser holds it open; empty when nothing was.
    Q_PROPERTY(QString heldOpenMessage READ heldOpenMessage NOTIFY heldOpenMessageChanged)
    /// The confirmation's lines: one per selected item ("Google Chrome · Historia …").
    Q_PROPERTY(QStringList confirmationLines READ confirmationLines NOTIFY confirmationLinesChanged)
    Q_PROPERTY(QString confirmationTitle READ confirmationTitle CONSTANT)
    Q_PROPERTY(QString confirmationMessage READ confirmationMessage CONSTANT)
    Q_PROPERTY(QString confirmationAction READ confirmationAction CONSTANT)
    Q_PROPERTY(QString confirmationCancel READ confirmationCancel CONSTANT)

public:
    explicit PrivacyCleanerScreenModel(QObject* parent = nullptr);

    PrivacyScanner* scanner() const { return m_scanner.data(); }
    void setScanner(PrivacyScanner* scanner);

    bool isScanning() const { return m_isScanning; }
    bool isCleaning() const { return m_isCleaning; }
    bool hasItems() const { return m_hasItems; }
    RecordListModel* sections() const { return m_sections; }
    bool hasSelection() const { return m_hasSelection; }
    const QString& allOrNoneTitle() const { return m_allOrNoneTitle; }
    bool showsSelectionButtons() const { return m_showsSelectionButtons; }
    const QString& selectionSummary() const { return m_selectionSummary; }
    const QString& selectionTotal() const { return m_selectionTotal; }
    const QString& actionMessage() const { return m_actionMessage; }
    const QString& heldOpenMessage() const { return m_heldOpenMessage; }
    const QStringList& confirmationLines() const { return m_confirmationLines; }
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
    void isScanningChanged();
    void isCleaningChanged();
    void hasItemsChanged();
    void hasSelectionChanged();
    void allOrNoneTitleChanged();
    void showsSelectionButtonsChanged();
    void selectionSummaryChanged();
    void selectionTotalChanged();
    void actionMessageChanged();
    void heldOpenMessageChanged();
    void confirmationLinesChanged();

private:
    /// Works every property out again from the scanner.
    void update();

    QPointer<PrivacyScanner> m_scanner;
    QList<QMetaObject::Connection> m_connections;

    bool m_isScanning = false;
    bool m_isCleaning = false;
    bool m_hasItems = false;
    bool m_hasSelection = false;
    QString m_allOrNoneTitle;
    bool m_showsSelectionButtons = false;
    QString m_selectionSummary;
    QString m_selectionTotal;
    QString m_actionMessage;
    QString m_heldOpenMessage;
    QStringList m_confirmationLines;
    RecordList<PrivacyTraceSection>* m_sections;
    /// Each category's rows, by its place in `PrivacyCategories::allCases`; an empty one is
    /// not shown as a section.
    std::array<RecordList<PrivacyTraceRow>*, PrivacyCategories::allCases.size()> m_rows{};
};

} // namespace zelvix
