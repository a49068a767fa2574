/*
 * Pairs up benchmarks by name, runs them and judges each by its CPU time divided by its
 * baseline's. Registration, normally from static initialisers, hands both functions to Google
 * Benchmark and records the limit in one shared list. During the run a reporter forwards
 * everything to the console and stores times by benchmark name. Only after the run is the list
 * walked, in registration order, to look up both times and print the ratios.
 */
#include "ratio.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <vector>

namespace arkenta::bench {

namespace {

struct Pair {
  std::string name;
  double limit;
  bool guard;  // a regression guard, not a goal
};

// Function-local, so that registrations from static initialisers in any
// file find it constructed.
std::vector<Pair>& pairs() {
  static std::vector<Pair> registered;
  return registered;
}

// Registration and the final lookup both build the name here, so the two keys cannot drift apart.
std::string baseline_name(const std::string& name) {
  return name + "/baseline";
}

// Passes everything to the usual console display and keeps each benchmark's
// CPU time per iteration: the median when repetitions were asked for,
// otherwise the single run.
class CollectingReporter : public benchmark::BenchmarkReporter {
 public:
  CollectingReporter() : display_(benchmark::CreateDefaultDisplayReporter()) {
    display_->SetOutputStream(&std::cout);
    display_->SetErrorStream(&std::cerr);
  }
  bool ReportContext(const Context& context) override {
    return display_->ReportContext(context);
  }
  void ReportRuns(const std::vector<Run>& runs) override {
    display_->ReportRuns(runs);
    for (const Run& run : runs) {
      // A benchmark that skipped itself with an error stores no time, so its pair drops out of the
      // ratio table.
      if (run.error_occurred) continue;
      const std::string name = run.run_name.str();
      // The run name carries no aggregate suffix, so the median lands under the same key as the
      // single runs and replaces their time. The flag then keeps a later single run from
      // overwriting it.
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") {
          cpu_time_[name] = run.GetAdjustedCPUTime();
          from_median_[name] = true;
        }
      } else if (!from_median_[name]) {
        cpu_time_[name] = run.GetAdjustedCPUTime();
      }
    }
  }
  void Finalize() override { display_->Finalize(); }

  // The time per iteration of a benchmark, or nullptr if it did not run.
  const double* cpu_time(const std::string& name) const {
    const auto it = cpu_time_.find(name);
    return it == cpu_time_.end() ? nullptr : &it->second;
  }

 private:
  std::unique_ptr<benchmark::BenchmarkReporter> display_;
  std::map<std::string, double> cpu_time_;
  std::map<std::string, bool> from_median_;
};

}  // namespace

void baseline_memset(void* bytes, int value, size_t count) {
  // The volatile pointer must be read again at each call, so the compiler cannot assume its target
  // is memset and expand the call inline.
  static void* (*volatile library_memset)(void*, int, size_t) = std::memset;
  library_memset(bytes, value, count);
}

void baseline_memcpy(void* to, const void* from, size_t count) {
  static void* (*volatile library_memcpy)(void*, const void*, size_t) =
      std::memcpy;
  library_memcpy(to, from, count);
}

bool register_pair(const std::string& name, BenchmarkFunction measured,
                   BenchmarkFunction baseline, double target) {
  benchmark::RegisterBenchmark(name.c_str(), measured);
  benchmark::RegisterBenchmark(baseline_name(name).c_str(), baseline);
  pairs().push_back({name, target, false});
  return true;
}

bool register_guarded_pair(const std::string& name, BenchmarkFunction measured,
                           BenchmarkFunction baseline, double guard) {
  register_pair(name, measured, baseline, guard);
  // Relies on register_pair having just appended this pair at the back of the list.
  pairs().back().guard = true;
  return true;
}

int run_and_report(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\nRatio to the baseline measured in this run (CPU time):\n");
  int missed = 0;
  for (const Pair& pair : pairs()) {
    const double* measured = reporter.cpu_time(pair.name);
    const double* baseline = reporter.cpu_time(baseline_name(pair.name));
    // A command-line filter may select only one half of a pair; without both times, or with a zero
    // baseline, there is no ratio.
    if (measured == nullptr || baseline == nullptr || *baseline <= 0) continue;
    const double ratio = *measured / *baseline;
    // The limit itself passes: 30 ns against a 2 ns baseline is 15.0x and meets a guard of 15.0.
    const bool met = ratio <= pair.limit;
    if (!met) ++missed;
    std::printf("  %-48s %7.2fx  (%s <= %.1fx)%s\n", pair.name.c_str(), ratio,
                pair.guard ? "guard" : "target", pair.limit,
                met          ? ""
                : pair.guard ? "  REGRESSED?"
                             : "  MISSED");
  }
  if (missed > 0) {
    std::printf("%d ratio(s) above their target or guard\n", missed);
  }
  // Missed limits are only printed; the exit status stays 0, and only unrecognised arguments
  // return 1.
  return 0;
}

}  // namespace arkenta::bench
