/*
 * Runs the registered benchmarks without a display or sound device, and exits with 1 on an unknown
 * argument.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    vt::Log::SetConsoleLevel(vt::LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
