/*
 * Tracks how deep deliveries nest and which kind of loop is innermost, through guards that save
 * the outer state and put it back in reverse order. A source that is refused is marked, and
 * resumed when a guard's end makes room.
 */
#include "core/event/input_nesting.h"

#include <algorithm>
#include <utility>

namespace jm {

InputNesting::Source::Source(InputNesting& nesting, std::function<void()> resume)
    : nesting_(nesting), resume_(std::move(resume)) {
    nesting_.sources_.push_back(this);
}

InputNesting::Source::~Source() {
    std::erase(nesting_.sources_, this);
}

bool InputNesting::Source::MayDeliver() {
    held_ = !nesting_.Admits();
    return !held_;
}

InputNesting::Delivery::Delivery(InputNesting& nesting)
    : nesting_(nesting), outerUpdating_(std::exchange(nesting.updating_, false)) {
    ++nesting_.depth_;
}

InputNesting::Delivery::~Delivery() {
    // Both values must be restored before resuming, since Admits reads them.
    --nesting_.depth_;
    nesting_.updating_ = outerUpdating_;
    nesting_.ResumeHeldSources();
}

InputNesting::Updating::Updating(InputNesting& nesting)
    : nesting_(nesting), outerUpdating_(std::exchange(nesting.updating_, true)) {}

InputNesting::Updating::~Updating() {
    nesting_.updating_ = outerUpdating_;
    nesting_.ResumeHeldSources();
}

bool InputNesting::Admits() const {
    // At depth 16 `update` admits nothing more, while another loop does so up to depth 63.
    return depth_ < (updating_ ? deepestInUpdate : deepest);
}

// Resuming only schedules a source's delivery, which the loop that is now the innermost runs.
void InputNesting::ResumeHeldSources() {
    if (!Admits()) {
        return;
    }
    // This walks the live list, so `resume_` must not create or destroy a source.
    for (Source* source : sources_) {
        if (std::exchange(source->held_, false)) {
            source->resume_();
        }
    }
}

} // namespace jm
