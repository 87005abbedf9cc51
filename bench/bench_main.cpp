// ballwise-bench's main: the window benchmarks need one application object for the whole run,
// made after the benchmark flags are read and before any benchmark starts.
#include <benchmark/benchmark.h>

#ifdef BALLWISE_BENCH_UI
#include <QByteArray>
#include <QtGlobal>

#include "platform/Application.h"
#endif

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
#ifdef BALLWISE_BENCH_UI
    // The figures are for drawing and event handling, not for a display server; without a
    // platform chosen, none is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ballwise::Application app(argc, argv);
    ballwise::SetUpLook();
#endif
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
