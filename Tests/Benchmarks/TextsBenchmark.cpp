// Reading interface texts as the screens do: `Texts.text.<key>` from a QML binding, one key
// and a tab's worth of keys, plus the C++ lookup `t(key)` the presenters use. Run before and
// after a change of the text tables' publication and compare the times.
#include "texts/LocalizedKey.h"
#include "preferences/Settings.h"
#include "texts/Text.h"
#include "Texts.h"
#include "UserDefaults.h"

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace zelvix;

struct TextsFixture
{
    QTemporaryDir folder;
    platform::UserDefaults defaults{QStringLiteral("com.zelvix.app"), folder.filePath(QStringLiteral("d.plist"))};
    Settings settings{defaults};
    Texts texts{settings};
    QQmlEngine engine;

    TextsFixture()
    {
        settings.setLanguage(AppLanguage::polish);
        engine.rootContext()->setContextProperty(QStringLiteral("Texts"), &texts);
    }
};

void TextsReadOneKeyFromQml(benchmark::State& state)
{
    TextsFixture fixture;
    QQmlExpression read(fixture.engine.rootContext(), nullptr, QStringLiteral("Texts.text.quitApp"));
    for (auto _ : state)
        benchmark::DoNotOptimize(read.evaluate());
}
BENCHMARK(TextsReadOneKeyFromQml)->Unit(benchmark::kMicrosecond);

// About what one tab binds when it is built: forty texts.
void TextsReadFortyKeysFromQml(benchmark::State& state)
{
    TextsFixture fixture;
    QString script = QStringLiteral("[");
    for (int i = 0; i < 40; ++i)
        script += QStringLiteral("Texts.text.") + LocalizedKeys::rawValue(LocalizedKeys::at(i * 17)) + QLatin1Char(',');
    script += QLatin1Char(']');
    QQmlExpression read(fixture.engine.rootContext(), nullptr, script);
    for (auto _ : state)
        benchmark::DoNotOptimize(read.evaluate());
}
BENCHMARK(TextsReadFortyKeysFromQml)->Unit(benchmark::kMicrosecond);

void TextLookupInCpp(benchmark::State& state)
{
    Settings::shared().setLanguage(AppLanguage::polish);
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(t(LocalizedKeys::at(i++ % LocalizedKeys::count)));
}
BENCHMARK(TextLookupInCpp)->Unit(benchmark::kNanosecond);

} // namespace

int main(int argc, char** argv)
{
    // A private configuration, so the benchmark never reads or changes the user's settings.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
