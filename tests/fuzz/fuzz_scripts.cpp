// The script fuzzer: plays the rounds of consecutive seeds in several processes, or a saved one.

#include "base/format.h"
#include "tests/fuzz/round.h"
#include "tests/rig/posix.h"

#include <fstream>
#include <iostream>
#include <span>
#include <sstream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace jm::fuzz {
namespace {

constexpr std::string_view usage =
    "usage: fuzz_scripts [-seconds n] [-rounds n] [-seed first] [-jobs n]\n"
    "       fuzz_scripts script";

// The defaults of maxInt stand for no limit in practice. The number of jobs is at least 1 because
// hardware_concurrency may return 0, with which the step from round to round would be 0.
struct Plan {
    std::uint64_t seconds = maxInt;
    std::uint64_t rounds = maxInt;
    std::uint64_t seed = std::random_device()();
    std::uint64_t jobs = std::max(std::thread::hardware_concurrency(), 1U);
};

struct Tally {
    std::uint64_t rounds = 0;
    std::uint64_t commands = 0;
    std::uint64_t succeeded = 0;
    std::uint64_t faults = 0;
};

// The body runs at least once, so a call without any options ends in the usage message too, as
// does an option without its value. Numbers that stoull cannot read also leave as exceptions,
// which main prints.
Plan ParsePlan(std::span<const std::string> words) {
    const std::map<std::string, std::uint64_t Plan::*> options{{"-seconds", &Plan::seconds},
                                                               {"-rounds", &Plan::rounds},
                                                               {"-seed", &Plan::seed},
                                                               {"-jobs", &Plan::jobs}};
    Plan plan;
    do {
        if (words.size() < 2 || !options.contains(words[0])) {
            throw std::invalid_argument(std::string(usage));
        }
        plan.*options.at(words[0]) = std::stoull(words[1]);
        words = words.subspan(2);
    } while (!words.empty());
    return plan;
}

void Report(std::uint64_t seed, const Round& round, const Outcome& outcome) {
    const std::string file = Format("{}/fault-{}.tcl", JM_BINARY_DIR, seed);
    // The saved script is the shortened one, while the details printed below are those of the full
    // round.
    const std::string script = Shrink(round, outcome.fault).Text();
    std::ofstream(file) << script;
    // The flush is needed because a job leaves through _exit, which would drop what is still in
    // the buffer.
    std::cout << Format("FAULT with seed {}: {}\n{}\n{}To repeat it: {}/fuzz_scripts {}\n\n", seed,
                        outcome.fault, outcome.details, script, JM_BINARY_DIR, file)
              << std::flush;
}

/// Plays one job's share of the rounds, up to its first fault.
Tally Work(const Plan& plan, const Grammar& grammar, std::uint64_t job) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(plan.seconds);
    Tally tally;
    // The jobs share the rounds by stepping: with 4 jobs, job 1 plays 1, 5, 9 and so on, so no
    // round is played twice. The seed of a round depends on its number alone, not on the job. The
    // deadline is checked between rounds and does not cut one short.
    for (auto number = job; number < plan.rounds && tally.faults == 0 && Clock::now() < deadline;
         number += plan.jobs) {
        const Round round = Round::Generate(grammar, plan.seed + number);
        const Outcome outcome = Play(round);
        ++tally.rounds;
        tally.commands += outcome.commands;
        tally.succeeded += outcome.succeeded;
        if (!outcome.fault.empty()) {
            ++tally.faults;
            Report(plan.seed + number, round, outcome);
        }
    }
    return tally;
}

/// The jobs are processes, since the rig forks and uses the terminal database.
Tally WorkInParallel(const Plan& plan, const Grammar& grammar) {
    // Opened before the forks, so that all the jobs inherit the same pipe.
    const rig::Pipe tallies;
    for (std::uint64_t job = 0; job < plan.jobs; ++job) {
        if (rig::Checked(fork(), "fork") == 0) {
            const auto [rounds, commands, succeeded, faults] = Work(plan, grammar, job);
            // One line in one call, as several jobs may write to the pipe at the same time.
            std::ignore =
                tallies.writer.Write(Format("{} {} {} {}\n", rounds, commands, succeeded, faults));
            // Leaves without running the destructors and flushing the buffers that were copied
            // from the parent.
            _exit(0);
        }
    }
    Tally total;
    for (int status = 0; wait(&status) > 0;) {
        // A job that finds a fault still exits with 0 and counts it in its line. Another status
        // means that the job itself died or ended in an exception, so its line may be missing, and
        // that counts as one fault.
        total.faults += status == 0 ? 0 : 1;
    }
    // By now every job has ended, so all the lines are already in the pipe.
    std::istringstream lines(tallies.reader.Drain());
    for (Tally one; lines >> one.rounds >> one.commands >> one.succeeded >> one.faults;) {
        total = {total.rounds + one.rounds, total.commands + one.commands,
                 total.succeeded + one.succeeded, total.faults + one.faults};
    }
    return total;
}

bool Fuzz(const Plan& plan) {
    const Grammar grammar(JM_SOURCE_DIR "/tests/fuzz/scripts.grammar");
    const auto [rounds, commands, succeeded, faults] = WorkInParallel(plan, grammar);
    std::cout << Format("scripts: {} rounds from seed {}, {} commands ({} without an error), "
                        "{} faults\n",
                        rounds, plan.seed, commands, succeeded, faults);
    return faults == 0;
}

// Plays the saved commands as they are, without a seed or the grammar, and does not shorten them
// again.
bool Repeat(const std::string& file) {
    std::ifstream lines(file);
    const Outcome outcome = Play(Round::Read(lines));
    std::cout << outcome.details << (outcome.fault.empty() ? "no fault" : outcome.fault) << '\n';
    return outcome.fault.empty();
}

} // namespace
} // namespace jm::fuzz

// A single word is taken as a saved script, and anything else as options. The status is 0 without
// a fault, 1 with one, and 2 if an exception ended the run, as wrong options do.
int main(int argc, char** argv) try {
    using namespace jm::fuzz;
    const std::vector<std::string> words(argv + 1, argv + argc);
    return (words.size() == 1 ? Repeat(words.front()) : Fuzz(ParsePlan(words))) ? 0 : 1;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 2;
}
