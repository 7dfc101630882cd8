#include "tcl/command.h"

namespace jm {
namespace {

int Invoke(const CommandProc& proc, Tcl_Interp* interp, int count, Tcl_Obj* const* words) {
    return Trampoline(interp, [&] {
        const Obj result = proc(Args({words, static_cast<std::size_t>(count)}));
        Tcl_SetObjResult(interp, result.Get());
    });
}

} // namespace

void CreateCommand(Interp interp, const std::string& name, CommandProc proc) {
    using Shared = std::shared_ptr<const CommandProc>;
    const auto call = [](ClientData data, Tcl_Interp* caller, int count, Tcl_Obj* const* words) {
        const Shared hold = *static_cast<Shared*>(data); // the command may delete itself
        return Invoke(*hold, caller, count, words);
    };
    const auto release = [](ClientData data) {
        const std::unique_ptr<Shared> owned(static_cast<Shared*>(data));
    };
    auto data = std::make_unique<Shared>(std::make_shared<const CommandProc>(std::move(proc)));
    Tcl_CreateObjCommand(interp.Get(), name.c_str(), call, data.release(), release);
}

// While it is being deleted, a command can still be called and its record can go. The link is
// what the interpreter sees, and is cut when the record lets go.
struct OwnedCommand::Link {
    OwnedCommand* command;
};

void OwnedCommand::Create(const std::string& name) {
    const auto call = [](ClientData data, Tcl_Interp* caller, int count, Tcl_Obj* const* words) {
        OwnedCommand* command = static_cast<Link*>(data)->command;
        if (!command) {
            return Error(R"(invalid command name "{}")", TextOf(*words)).Deliver(caller);
        }
        const auto hold = Hold(command->owner_);
        return Invoke(command->proc_, caller, count, words);
    };
    const auto release = [](ClientData data) {
        const std::unique_ptr<Link> owned(static_cast<Link*>(data));
        if (OwnedCommand* command = std::exchange(owned->command, nullptr)) {
            command->link_ = nullptr;
            command->owner_.Enter(command->deleted_);
        }
    };
    auto link = std::make_unique<Link>(Link{this});
    token_ = Tcl_CreateObjCommand(owner_.interp.Get(), name.c_str(), call, link.get(), release);
    if (token_) {
        link_ = link.release();
    }
}

void OwnedCommand::Delete() {
    if (link_) {
        std::exchange(link_, nullptr)->command = nullptr;
        Tcl_DeleteCommandFromToken(owner_.interp.Get(), token_);
    }
}

} // namespace jm
