// The event sequences of bindings: reading, printing and matching them.

#include "core/event/binding_set.h"
#include "tests/fuzz/parsers/harness.h"

namespace jm::fuzz {

void TryInput(FuzzedDataProvider& input) {
    const std::string text = RemainingText(input);
    const auto sequence = Attempt([&] { return ParseEventSequence(text); });
    if (!sequence) {
        return;
    }
    Require(!sequence->empty() && sequence->size() <= longestSequence, "its length is in bounds");
    // The printed form may differ from the text but must mean the same, so the parsed sequences
    // are compared and not the strings.
    const std::string printed = PrintEventSequence(*sequence);
    Require(ParseEventSequence(printed) == *sequence, "a printed sequence reads back as it was");

    JmBindingSet bindings;
    bindings.Bind("tag", text, "script");
    const auto window = std::make_shared<int>();
    // A sequence holds its newest event first, so it is recorded from the back.
    std::for_each(sequence->rbegin(), sequence->rend(), [&](JmEventPattern event) {
        // A pattern may leave the control character open, but an event has a particular one; 1
        // serves as such.
        event.detail = event.detail == JmEventPattern::anyControl ? 1 : event.detail;
        bindings.RecordEvent(event, window);
    });
    Require(bindings.ChooseBinding("tag") != nullptr, "the events of a sequence match it");
    // An empty script removes a binding, which works here only if both spellings name the same
    // sequence.
    bindings.Bind("tag", printed, "");
    Require(bindings.ChooseBinding("tag") == nullptr, "the printed form deletes the binding");
}

} // namespace jm::fuzz
