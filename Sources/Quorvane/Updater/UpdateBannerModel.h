#pragma once

#include "UpdateManifest.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

class Settings;
class UpdateChecker;
class UrlOpener;

/// The update card's state for QML: the offered version, its notes and the run's stage,
/// progress and error, all derived from the checker. Main thread.
class UpdateBannerModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    /// Whether an update is offered (the card is shown).
    Q_PROPERTY(bool offered READ offered NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QStringList notes READ notes NOTIFY changed)
    Q_PROPERTY(Stage state READ state NOTIFY changed)
    Q_PROPERTY(bool hintVisible READ hintVisible NOTIFY changed)
    Q_PROPERTY(bool closeEnabled READ closeEnabled NOTIFY changed)
    Q_PROPERTY(bool actionsEnabled READ actionsEnabled NOTIFY changed)
    /// The progress row: a bar while downloading, otherwise a spinner beside the text.
    Q_PROPERTY(bool showsBar READ showsBar NOTIFY changed)
    Q_PROPERTY(double barValue READ barValue NOTIFY changed)
    Q_PROPERTY(QString progressText READ progressText NOTIFY changed)
    /// The widest progress text, whose width the progress text keeps.
    Q_PROPERTY(QString widestProgressText READ widestProgressText NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
    /// The run's stage: offered, updating, failed, or starting the new version.
    enum class Stage { Offer, Updating, Failed, Starting };
    Q_ENUM(Stage)

    explicit UpdateBannerModel(QObject* parent = nullptr);
    UpdateBannerModel(UpdateChecker& checker, Settings& settings, UrlOpener& opener,
                      QObject* parent = nullptr);

    bool offered() const { return m_offer.has_value(); }
    QString title() const;
    QStringList notes() const;
    Stage state() const;
    bool hintVisible() const;
    bool closeEnabled() const;
    bool actionsEnabled() const;
    bool showsBar() const;
    double barValue() const;
    QString progressText() const;
    QString widestProgressText() const;
    QString errorText() const;

    /// Starts (or retries) the update through the checker.
    Q_INVOKABLE void update();
    /// Skips the offered version; closing the card does the same.
    Q_INVOKABLE void skip();
    Q_INVOKABLE void openChangelog();
    Q_INVOKABLE void openDownload();
    /// The offered record (for the settings screen's own update flow).
    const std::optional<UpdateManifest>& offer() const { return m_offer; }

signals:
    void changed();

private:
    void refresh();

    QPointer<UpdateChecker> m_checker;
    QPointer<Settings> m_settings;
    UrlOpener* m_opener;
    std::optional<UpdateManifest> m_offer;
};

} // namespace zelvix
