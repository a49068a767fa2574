// Benchmarks measured against a baseline in the same run. Each pair is
// registered as "<name>" and "<name>/baseline"; after the run the binary
// prints, for every pair that ran, the ratio of their CPU times per
// iteration and whether it meets its target (or stays below its guard).
//
// In a bench/*.cpp file:
//   void my_operation(benchmark::State& state) { for (auto _ : state) ...; }
//   void my_baseline(benchmark::State& state) { for (auto _ : state) ...; }
//   const bool registered = arkenta::bench::register_pair(
//       "my operation", my_operation, my_baseline, 3.0);
//
// main() installs a scripted host and switches graphics mode on before any
// benchmark runs; each benchmark sets up the rest of the state it needs.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

namespace arkenta::bench {

using BenchmarkFunction = void (*)(benchmark::State&);

// Registers both benchmarks and the ratio; target is the largest acceptable
// measured / baseline ratio. Returns true, for use in a static initialiser.
bool register_pair(const std::string& name, BenchmarkFunction measured,
                   BenchmarkFunction baseline, double target);
// The same for a ratio that is no goal, only a guard against regressions:
// guard lies well above today's ratio, and a ratio above it is reported.
bool register_guarded_pair(const std::string& name, BenchmarkFunction measured,
                           BenchmarkFunction baseline, double guard);

// The C library's memset and memcpy, called out of line, for baselines: a
// compiler would otherwise expand a copy of known size inline, which can be
// slower than the library and would make the baseline depend on the
// compiler.
void baseline_memset(void* bytes, int value, size_t count);
void baseline_memcpy(void* to, const void* from, size_t count);

// Runs the benchmarks selected on the command line and prints the ratios.
int run_and_report(int argc, char** argv);

}  // namespace arkenta::bench
