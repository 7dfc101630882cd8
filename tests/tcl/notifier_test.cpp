// What no script can reach of the event loop's waiting: extensions that have threads of their own.

#include "tests/rig/interp_fixture.h"

#include <thread>

namespace jm {
namespace {

using Notifier = rig::InterpFixture;

TEST_F(Notifier, AnAlertFromAnotherThreadEndsOneWait) {
    const std::jthread other(Tcl_ThreadAlert, Tcl_GetCurrentThread());
    Tcl_WaitForEvent(nullptr);

    // A timer takes a wait or two, unless the alert goes on ending them.
    int waits = 0;
    const auto count = [](ClientData data, int) { ++*static_cast<int*>(data); };
    Tcl_CreateEventSource(count, nullptr, &waits);
    interp.Eval("after 20 {set done 1}; vwait done");
    Tcl_DeleteEventSource(count, nullptr, &waits);
    EXPECT_LT(waits, 10);
}

} // namespace
} // namespace jm
