#pragma once
// The console report plus every repetition's time per iteration, so that a benchmark
// prints its ratio against a reference measured in the same run. Repetitions of all
// benchmarks are interleaved in random order (QXBench::Initialize), and a ratio is
// taken per repetition index, so each pair ran close together in time; min, median
// and max of those pairs show how much the machine's load moved the figure.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace QXBench {

struct Spread {
    double min = 0, median = 0, max = 0;
    int count = 0;
};

inline Spread SpreadOf(std::vector<double> v) {
    Spread s;
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    s.count = static_cast<int>(v.size());
    s.min = v.front();
    s.max = v.back();
    s.median = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    return s;
}

// "3.21x (min 3.02, max 3.50, 5 pairs)"
inline std::string SpreadText(const Spread& s, const char* unit = "x") {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%.2f%s (min %.2f, max %.2f, %d pairs)", s.median, unit, s.min, s.max, s.count);
    return buf;
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Aggregate) {
                shown.push_back(run);
                continue;
            }
            if (run.iterations <= 0 || run.error_occurred) continue;
            const std::string& name = run.run_name.function_name;
            real[name][run.repetition_index] = run.real_accumulated_time / static_cast<double>(run.iterations);
            cpu[name][run.repetition_index] = run.cpu_accumulated_time / static_cast<double>(run.iterations);
            for (const auto& [key, counter] : run.counters) counters[name][key] = counter.value;
        }
        // One repetition only: there are no aggregates, show the run itself.
        if (shown.empty()) shown = runs;
        ConsoleReporter::ReportRuns(shown);
    }

    // Median seconds per iteration of a benchmark (wall time unless cpu is asked for).
    double Median(const std::string& name, bool useCpu = false) const {
        std::vector<double> v;
        for (auto& [index, t] : Samples(name, useCpu)) v.push_back(t);
        return SpreadOf(v).median;
    }

    // The ratio of a to b per repetition index.
    Spread Ratio(const std::string& a, const std::string& b, bool useCpu = false) const {
        const auto& sa = Samples(a, useCpu);
        const auto& sb = Samples(b, useCpu);
        std::vector<double> ratios;
        for (auto& [index, t] : sa) {
            auto other = sb.find(index);
            if (other != sb.end() && other->second > 0) ratios.push_back(t / other->second);
        }
        return SpreadOf(ratios);
    }

    double Counter(const std::string& name, const std::string& key) const {
        auto n = counters.find(name);
        if (n == counters.end()) return -1;
        auto k = n->second.find(key);
        return k == n->second.end() ? -1 : k->second;
    }

private:
    const std::map<int64_t, double>& Samples(const std::string& name, bool useCpu) const {
        static const std::map<int64_t, double> none;
        const auto& m = useCpu ? cpu : real;
        auto it = m.find(name);
        return it == m.end() ? none : it->second;
    }
    std::map<std::string, std::map<int64_t, double>> real, cpu;
    std::map<std::string, std::map<std::string, double>> counters;
};

// Google Benchmark's own initialisation with paired defaults in front of the caller's
// flags (a later flag wins): 5 repetitions, interleaved in random order.
inline void Initialize(int* argc, char** argv) {
    static std::vector<std::string> storage;
    static std::vector<char*> args;
    storage = {argv[0], "--benchmark_repetitions=5", "--benchmark_enable_random_interleaving=true"};
    for (int i = 1; i < *argc; ++i) storage.emplace_back(argv[i]);
    args.clear();
    for (auto& s : storage) args.push_back(s.data());
    args.push_back(nullptr);
    int count = static_cast<int>(storage.size());
    benchmark::Initialize(&count, args.data());
}

}  // namespace QXBench
