// The table of figures, each beside its target.
#pragma once

#include <string_view>
#include <vector>

namespace jm::bench {

enum class Unit { seconds, kilobytes, bytes, count };

/// How a row sums its samples up: the middle one, or for a cost against size, where any noise only
/// adds, the least.
enum class Summary { median, best };

using Samples = std::vector<double>;

/// Samples of a job, and of the yardstick that was measured by turns with it.
struct Comparison {
    void Add(double ofJob, double ofYardstick) {
        job.push_back(ofJob);
        yardstick.push_back(ofYardstick);
    }

    Samples job;
    Samples yardstick;
};

/// Prints each row as it comes, with the medians of its samples.
class Report {
public:
    Report();

    void Add(std::string_view job, Unit unit, const Comparison& samples, double highestRatio,
             Summary summary = Summary::median);
    void Add(std::string_view job, Unit unit, const Samples& samples, double highest);
    [[nodiscard]] bool AllMet() const { return allMet_; }

private:
    std::string_view Judge(double figure, double highest);

    bool allMet_ = true;
};

} // namespace jm::bench
