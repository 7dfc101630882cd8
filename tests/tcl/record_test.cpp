// The lifetime rule: a script may drop a record while any of its callbacks is running.

#include "tcl/callbacks.h"
#include "tcl/command.h"
#include "tcl/record.h"
#include "tcl/variable_trace.h"
#include "tests/rig/interp_fixture.h"

namespace jm {
namespace {

// Each of its callbacks runs the procedure `called`, and then uses the record.
struct Probe : Record {
    explicit Probe(Interp interpreter) : Record(interpreter) {}

    // `called` may drop the record, and the second line then still reads its `interp`. The count
    // goes up only if the callback gets to its end.
    Obj Call() {
        interp.Eval("called");
        return interp.Eval("incr returned");
    }

    IdleCall idle{*this, [this] { Call(); }};
    Timer timer{*this, [this] { Call(); }};
    VariableTrace trace{*this, [this](VariableEvent) { Call(); }};
    // The first function runs the command, the second is called when the command is deleted, as by
    // `rename probe {}`.
    OwnedCommand command{*this, [this](Args) { return Call(); }, [this] { Call(); }};
};

class Lifetime : public rig::InterpFixture {
protected:
    Lifetime() {
        // Lets go of the only pointer that the test holds, so whatever keeps the record alive
        // after this is the running callback.
        CreateCommand(interp, "drop", [this](Args) {
            probe.reset();
            return Obj();
        });
    }

    void MakeProbe() {
        probe = std::make_shared<Probe>(interp);
        probe->idle.Schedule();
        probe->timer.Start({});
        probe->trace.Follow("traced");
        probe->command.Create("probe");
    }

    std::shared_ptr<Probe> probe;
};

TEST_F(Lifetime, ARecordOutlivesItsRunningCallbackAndThenGetsNoOther) {
    interp.Eval("proc called {} drop");
    // Each trigger starts one of the callbacks, which drops the record and must still finish,
    // making 1. The `update` and `set traced 2` that follow would raise the count if a callback
    // were left.
    for (const char* trigger : {"update idletasks", "update", "set traced 1",
                                "unset -nocomplain traced", "probe", "rename probe {}"}) {
        interp.Eval("set returned 0");
        MakeProbe();
        interp.Eval(trigger);
        interp.Eval("update; set traced 2");
        EXPECT_EQ(interp.GetVar("returned"), "1") << trigger;
        EXPECT_EQ(interp.Eval("info commands probe").Text(), "") << trigger;
    }
}

TEST_F(Lifetime, ATraceOutlastsAnUnset) {
    MakeProbe();
    interp.Eval("proc called {} {}; set traced 1; unset traced; set traced 2");
    // The set, the unset and the second set make one call each. `incr` starts the missing variable
    // at 0.
    EXPECT_EQ(interp.GetVar("returned"), "3");
}

} // namespace
} // namespace jm
