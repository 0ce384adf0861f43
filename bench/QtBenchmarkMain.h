#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>

// The main() of a benchmark program that needs widgets: a QApplication around the benchmarks.
#define ORBELLE_QT_BENCHMARK_MAIN()                                                                \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        QApplication app(argc, argv);                                                              \
        benchmark::Initialize(&argc, argv);                                                        \
        benchmark::RunSpecifiedBenchmarks();                                                       \
        benchmark::Shutdown();                                                                     \
        return 0;                                                                                  \
    }
