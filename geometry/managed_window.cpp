/*
 * Keeps each master's slaves in order and moves them into place from an idle call. Link and Unlink
 * change the slave's master, its iterator and the master's list together. A change to a master
 * goes through Rearrange, which raises its change count and queues the call. A running Arrangement
 * compares that count with its own number between steps, and so stops once a script has changed
 * something.
 */
#include "geometry/managed_window.h"

#include "core/window/placement.h"

#include <algorithm>

namespace jm {

ManagedWindow::ManagedWindow(JmWindowRec& ownWindow)
    : Record(ownWindow.interp), window(ownWindow), arrangement_(*this, [this] { ArrangeSlaves(); }),
      windowHold_(Hold(ownWindow)) {}

void ManagedWindow::ArrangeSlaves() {
    if (!slaves_.empty()) {
        Arrange(Arrangement(*this));
    }
}

void ManagedWindow::Link(ManagedWindow& master, ManagedWindow* previous) {
    if (window.IsDying() || master.window.IsDying()) {
        return;
    }
    // Leaves the old list first, so that a record is never in two. The previous slave must
    // therefore be another one, already in this master's list.
    Unlink();
    master_ = &master;
    placeInMaster_ = master.slaves_.insert(
        previous ? std::next(previous->placeInMaster_) : master.slaves_.begin(), this);
    master.Rearrange();
    // Comes last because it can run scripts, which then find the lists complete.
    Jm_SetGeometryManager(window, Hold(*this));
}

void ManagedWindow::Unlink() {
    // Clearing the master first makes a second call do nothing.
    if (ManagedWindow* master = std::exchange(master_, nullptr)) {
        master->slaves_.erase(placeInMaster_);
        master->SlaveLeft();
    }
}

void ManagedWindow::Forget() {
    if (IsManaged()) {
        // Keeps this record alive until SlaveTaken is done, whatever giving up the manager
        // releases.
        const auto hold = Hold(*this);
        Jm_SetGeometryManager(window, nullptr);
        SlaveTaken();
    }
}

void ManagedWindow::SlaveTaken() {
    Unlink();
    Jm_UnmapWindow(window);
}

void ManagedWindow::Rearrange() {
    ++changes_;
    arrangement_.Schedule();
}

void ManagedWindow::SizeRequested() {
    if (master_) {
        // Only queues: a new request does not stop a run under way, as Rearrange would.
        master_->arrangement_.Schedule();
    }
}

void ManagedWindow::InsetChanged() {
    // The qualified name calls this class's own version, even where a derived class overrides
    // SizeRequested.
    ManagedWindow::SizeRequested();
}

// Slaves are descendants of their master, so they have unlinked themselves before it goes.
void ManagedWindow::HandleEvent(const JmEventRec& event) {
    if (event.type == EventType::Destroy) {
        Unlink();
        arrangement_.Cancel();
    } else if (!slaves_.empty()) {
        arrangement_.Schedule();
    }
}

/// Whether the window's present request is that of another manager with slaves in it.
bool ManagedWindow::RivalHoldsRequest() const {
    return std::ranges::any_of(window.handlers, [this](const JmWindowHandler& handler) {
        const auto* rival = dynamic_cast<const ManagedWindow*>(handler.listener.get());
        return rival && rival != this && rival->propagate && !rival->slaves_.empty() &&
               rival->lastAsked_ == window.requested;
    });
}

bool ManagedWindow::Propagate(Size needed) {
    // Raised before the comparisons, so that they see the very size that would be requested.
    needed = needed.AtLeastOneCell();
    if (!propagate) {
        return false;
    }
    // Two managers in one master would overrule each other for ever, so each asks only once.
    const bool askedBefore = std::exchange(lastAsked_, needed) == needed;
    if (needed == window.requested || (askedBefore && RivalHoldsRequest())) {
        return false;
    }
    Jm_RequestGeometry(window, needed);
    // The run that follows finds the request already made and goes on to place the slaves.
    arrangement_.Schedule();
    return true;
}

void ManagedWindow::Arrangement::MoveAllIntoPlace(std::span<const Rect> places) const {
    // Scripts set off by a move can change the list, so the walk goes over a copy that also keeps
    // the records alive. There must be a place for every slave.
    std::vector<std::shared_ptr<ManagedWindow>> slaves;
    slaves.reserve(places.size());
    for (ManagedWindow* slave : master_.slaves_) {
        slaves.push_back(Hold(*slave));
    }
    for (std::size_t i = 0; i < slaves.size() && !Aborted(); ++i) {
        MoveIntoPlace(*slaves[i], places[i]);
    }
}

void ManagedWindow::Arrangement::MoveIntoPlace(ManagedWindow& slave, Rect place) const {
    JmWindowRec& target = slave.window;
    if (place.size.Empty()) {
        Jm_UnmapWindow(target);
        return;
    }
    // Asked again before each step, since the step before may have run a script that ended the run
    // or let the slave go.
    const auto stillDue = [&] { return !Aborted() && slave.IsManaged(); };
    const auto resize = [&] {
        if (stillDue() && target.size != place.size) {
            Jm_ResizeWindow(target, place.size);
        }
    };
    resize();
    if (stillDue() && target.position != place.origin) {
        Jm_MoveWindow(target, place.origin);
    }
    resize(); // at its old position the slave may have been cut
    if (stillDue()) {
        Jm_MapWindow(target);
    }
}

} // namespace jm
