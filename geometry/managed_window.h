// What the geometry managers share: a record for each window they have seen, the order of a
// master's slaves, one idle arrangement for any number of changes, and moving a slave into place.
#pragma once

#include "core/window/size_request.h"
#include "tcl/callbacks.h"

#include <iterator>
#include <list>
#include <span>
#include <vector>

namespace jm {

/// A window as one manager sees it: as a slave, as a master, or as both. Owned by the window.
class ManagedWindow : public Record, public EventListener, public JmGeomType {
public:
    explicit ManagedWindow(JmWindowRec& ownWindow);

    [[nodiscard]] bool IsManaged() const { return master_ != nullptr; }

    /// Makes this the slave of `master` that comes after `previous`, or first, and takes it from
    /// any other manager, which can run scripts. Nothing happens if either window is dying.
    void Link(ManagedWindow& master, ManagedWindow* previous);

    /// If this is a slave, lets it go and unmaps it.
    void Forget();

    /// Stops a running arrangement of this master after its present slave, and queues a new one.
    void Rearrange();

    JmWindowRec& window;
    bool propagate = true; ///< whether this master asks for the size its slaves need

protected:
    /// One run of Arrange. The scripts that it sets off may abort it.
    class Arrangement {
    public:
        explicit Arrangement(ManagedWindow& master) : master_(master), run_(++master.changes_) {}

        /// Gives the slaves these places, in order: each is moved, resized and mapped, or unmapped
        /// if its place is empty.
        void MoveAllIntoPlace(std::span<const Rect> places) const;

    private:
        [[nodiscard]] bool Aborted() const { return master_.changes_ != run_; }
        void MoveIntoPlace(ManagedWindow& slave, Rect place) const;

        ManagedWindow& master_;
        unsigned run_;
    };

    /// Lays out the slaves, of which there is at least one.
    virtual void Arrange(const Arrangement& run) = 0;

    /// Asks for the size that the slaves need, if that is called for. True if it did: another
    /// arrangement then follows, once the master's own manager has had its turn.
    bool Propagate(Size needed);

    /// One of this master's slaves has left it.
    virtual void SlaveLeft() { Rearrange(); }

    void HandleEvent(const JmEventRec& event) override;
    void SizeRequested() override;
    void InsetChanged() override;
    void SlaveTaken() override;

    ManagedWindow* master_ = nullptr;
    std::list<ManagedWindow*> slaves_;
    std::list<ManagedWindow*>::iterator placeInMaster_;
    IdleCall arrangement_;

private:
    void ArrangeSlaves();
    void Unlink();
    [[nodiscard]] bool RivalHoldsRequest() const;

    std::shared_ptr<JmWindowRec> windowHold_;
    unsigned changes_ = 0;
    std::optional<Size> lastAsked_;
};

/// The same, for a manager whose records are `Rec`.
template <class Rec>
class Managed : public ManagedWindow {
public:
    using ManagedWindow::ManagedWindow;

    /// The window's record, which is made on first use.
    static std::shared_ptr<Rec> Of(JmWindowRec& window) {
        for (const JmWindowHandler& handler : window.handlers) {
            if (auto known = std::dynamic_pointer_cast<Rec>(handler.listener)) {
                return known;
            }
        }
        using enum EventType;
        auto made = std::make_shared<Rec>(window);
        Jm_AddWindowHandler(window, {Map, Expose, Destroy}, made);
        return made;
    }

    /// Throws if there is no such window.
    static std::shared_ptr<Rec> At(JmAppInfo& app, std::string_view path) {
        return Of(Jm_PathToWindow(app, path));
    }

    [[nodiscard]] Rec* Master() const { return static_cast<Rec*>(master_); }

    [[nodiscard]] Rec* LastSlave() const {
        return slaves_.empty() ? nullptr : static_cast<Rec*>(slaves_.back());
    }

    /// The slave before this one in its master's order.
    [[nodiscard]] Rec* Previous() const {
        const bool first = placeInMaster_ == Master()->slaves_.begin();
        return first ? nullptr : static_cast<Rec*>(*std::prev(placeInMaster_));
    }

    /// The slaves in order, for a walk during which no script runs.
    [[nodiscard]] std::vector<Rec*> Slaves() const {
        std::vector<Rec*> slaves;
        slaves.reserve(slaves_.size());
        for (ManagedWindow* slave : slaves_) {
            slaves.push_back(static_cast<Rec*>(slave));
        }
        return slaves;
    }

    [[nodiscard]] Obj SlavePaths(std::predicate<const Rec&> auto&& wanted) const {
        Obj paths;
        for (const Rec* slave : Slaves()) {
            if (wanted(*slave)) {
                paths.Append(slave->window.pathName);
            }
        }
        return paths;
    }
};

} // namespace jm
