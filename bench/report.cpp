/*
 * Prints a table to standard output, a row at a time, and remembers whether a figure missed its
 * limit. The constructor prints the header, so it comes before the rows. Each Add reduces its
 * samples to single numbers, has Judge compare the result with the limit, and prints the row at
 * once. Judge alone changes the flag behind AllMet, which therefore speaks for the rows added so
 * far.
 */
#include "bench/report.h"

#include "base/format.h"

#include <algorithm>
#include <array>
#include <iomanip>
#include <iostream>

namespace jm::bench {
namespace {

// Taken by value, as nth_element reorders it. It must not be empty. An even count gives the upper
// middle: 4, 1, 3, 2 gives 3.
double Median(Samples samples) {
    const auto middle = samples.begin() + std::ssize(samples) / 2;
    std::ranges::nth_element(samples, middle);
    return *middle;
}

double Summed(const Samples& samples, Summary summary) {
    return summary == Summary::best ? std::ranges::min(samples) : Median(samples);
}

std::string Quantity(double value, Unit unit) {
    switch (unit) {
    case Unit::seconds: return FormatFixed(value * 1000, value < 0.001 ? 3 : 2) + " ms";
    case Unit::kilobytes: return Format("{} kB", value);
    case Unit::bytes: return Format("{} B", value);
    default: return FormatGeneral(value);
    }
}

void PrintRow(std::string_view job, const std::array<std::string_view, 5>& columns) {
    std::cout << std::left << std::setw(60) << job << std::right;
    for (const std::string_view column : columns) {
        std::cout << std::setw(10) << column;
    }
    std::cout << '\n' << std::flush;
}

} // namespace

Report::Report() {
    PrintRow("job / yardstick", {"figure", "yardstick", "ratio", "at most", ""});
}

void Report::Add(std::string_view job, Unit unit, const Comparison& samples, double highestRatio,
                 Summary summary) {
    const double figure = Summed(samples.job, summary);
    const double yardstick = Summed(samples.yardstick, summary);
    const double ratio = figure / yardstick;
    PrintRow(job, {Quantity(figure, unit), Quantity(yardstick, unit), FormatFixed(ratio, 2),
                   FormatFixed(highestRatio, 2), Judge(ratio, highestRatio)});
}

void Report::Add(std::string_view job, Unit unit, const Samples& samples, double highest) {
    const double figure = Median(samples);
    PrintRow(job,
             {Quantity(figure, unit), "", "", Quantity(highest, unit), Judge(figure, highest)});
}

std::string_view Report::Judge(double figure, double highest) {
    // A figure equal to its limit passes. A ratio of 0 / 0 is not a number, compares false and so
    // fails.
    const bool met = figure <= highest;
    allMet_ = allMet_ && met;
    return met ? "met" : "NOT MET";
}

} // namespace jm::bench
