/*
 * Pictures the similar-photos finder with results, at its confirmation and empty. `Demo` writes
 * small pictures to a temporary folder once and lists them as candidates with chosen sizes and
 * times; every model then groups that same list, or an empty one. The grouping is the finder's own
 * `groupSeries`, so the series on screen follow its rules. Models reach the view through the
 * `screen` property, and the shared `Demo` has to outlive the views, since it owns both the models
 * and the picture files.
 */
#include "SimilarPhotosScreenshots.h"

#include "PretendTrash.h"
#include "ScreenshotSteps.h"
#include "SimilarPhotosScreenModel.h"

#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPromise>
#include <QQuickItem>
#include <QTemporaryDir>

#include <memory>

namespace zelvix {
namespace {

struct Demo
{
    PretendTrash trash;
    QTemporaryDir folder;
    std::vector<SimilarPhotosFinder::Candidate> shots;
    std::vector<std::unique_ptr<SimilarPhotosScreenModel>> models;

    Demo()
    {
        const auto start = std::chrono::system_clock::from_time_t(1'766'000'000);
        // Paints and saves one picture and lists it with the given size, not the file's real one.
        // The disc's x is 220 + 6 * `second`: 220, 226 and 232 for the first three, which look
        // like one burst, but 3820 for second 600, far outside the 320-pixel width, so the last
        // two show only their gradient.
        const auto picture = [&](const QString& name, QColor top, QColor bottom, std::int64_t size,
                                 int second) {
            QImage image(320, 240, QImage::Format_RGB32);
            QPainter painter(&image);
            QLinearGradient gradient(0, 0, 0, 240);
            gradient.setColorAt(0, top);
            gradient.setColorAt(1, bottom);
            // A new QImage has undefined pixels; the fill covers all of them before anything else
            // is drawn.
            painter.fillRect(image.rect(), gradient);
            painter.setBrush(QColor(250, 220, 120));
            painter.drawEllipse(QPoint(220 + second * 6, 70), 28, 28);
            // The painter has to let go of the image before it is saved.
            painter.end();
            const QString path = folder.filePath(name);
            image.save(path, "JPEG", 90);
            shots.push_back({path, size, start + std::chrono::seconds(second), {}});
        };
        picture(QStringLiteral("IMG_0412.JPG"), QColor(40, 90, 160), QColor(230, 150, 90), 4'200'000, 0);
        picture(QStringLiteral("IMG_0413.JPG"), QColor(45, 95, 165), QColor(225, 145, 85), 4'600'000, 1);
        picture(QStringLiteral("IMG_0414.JPG"), QColor(50, 100, 170), QColor(220, 140, 80), 4'100'000, 2);
        picture(QStringLiteral("Zrzut ekranu 2025-11-03 o 10.14.22.png"), QColor(30, 30, 36),
                QColor(60, 60, 72), 920'000, 600);
        picture(QStringLiteral("Zrzut ekranu 2025-11-03 o 10.14.51.png"), QColor(32, 32, 38),
                QColor(62, 62, 74), 940'000, 629);
        // A damaged file: the tile shows the placeholder.
        const QString damaged = folder.filePath(QStringLiteral("Zrzut ekranu 2025-11-03 o 10.15.20.png"));
        QFile file(damaged);
        if (file.open(QIODevice::WriteOnly))
            file.write("not a picture");
        // `shots.back()` is still the previous picture here, so the date is 629 + 29 = 658 seconds
        // after `start`. The listed size is again a given one: the file holds 13 bytes.
        shots.push_back({damaged, 910'000, shots.back().date + std::chrono::seconds(29), {}});
    }

    SimilarPhotosScreenModel* newModel(bool finds)
    {
        SimilarPhotosServices services;
        services.trash = &trash;
        services.playPoofSound = [] {};
        services.open = [](const platform::NativePath&) {};
        // The scan keeps its own copy of the list. An empty list yields no series and so the empty
        // state.
        const auto found = finds ? shots : std::vector<SimilarPhotosFinder::Candidate>();
        services.scan = [found] { return SimilarPhotosFinder::groupSeries(found, 3.0); };
        services.runScan = [](std::function<SimilarPhotosServices::Scan()> work) {
            QPromise<SimilarPhotosServices::Scan> promise;
            promise.start();
            // Runs the scan on the caller's thread, so the future is already finished when it is
            // returned.
            promise.addResult(work());
            promise.finish();
            return promise.future();
        };
        models.push_back(std::make_unique<SimilarPhotosScreenModel>());
        models.back()->setServices(services);
        return models.back().get();
    }
    static SimilarPhotosScreenModel* modelOf(QQuickItem* root)
    {
        return root->property("screen").value<SimilarPhotosScreenModel*>();
    }
};

} // namespace

void SimilarPhotosScreenshots::add(ScreenshotRun& run)
{
    auto demo = std::make_shared<Demo>();
    const QString url = QStringLiteral("qrc:/zelvix/qml/FileTools/SimilarPhotosFinderView.qml");
    const auto withModel = [demo](bool finds) {
        return [demo, finds] {
            return QVariantMap{
                {QStringLiteral("screen"), QVariant::fromValue<QObject*>(demo->newModel(finds))}};
        };
    };

    ScreenshotSteps::Screen results{url, withModel(true), {}};
    // No step starts a scan; the results are expected to be there by this first picture.
    results.steps.push_back({1500, {}, QStringLiteral("similar-photos-results")});
    // The last step of this screen: the request is not confirmed, so the pictures stay where they
    // are for the next model.
    results.steps.push_back({900, [](QQuickItem* root) { Demo::modelOf(root)->requestTrash(); },
                             QStringLiteral("similar-photos-confirm")});
    ScreenshotSteps::Screen empty{url, withModel(false), {}};
    empty.steps.push_back({900, {}, QStringLiteral("similar-photos-empty")});

    ScreenshotSteps::add(run, {results, empty});
}

} // namespace zelvix
