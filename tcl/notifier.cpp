#include "tcl/notifier.h"

#include "base/immovable.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include <poll.h>
#include <sys/eventfd.h>
#include <tcl.h>
#include <unistd.h>

namespace jm {
namespace {

struct FileHandler {
    int descriptor = 0;
    int wanted = 0; // of TCL_READABLE, TCL_WRITABLE and TCL_EXCEPTION
    Tcl_FileProc* proc = nullptr;
    ClientData data = nullptr;
    int ready = 0; // while any is, one event for this handler is in the queue
};

struct Notifier : Immovable {
    ~Notifier() { close(alert); }

    const int alert = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK); // for other threads to end a wait
    std::vector<FileHandler> handlers;                        // the newest first
};

thread_local Notifier notifier;

FileHandler* HandlerOf(int descriptor) {
    const auto found = std::ranges::find(notifier.handlers, descriptor, &FileHandler::descriptor);
    return found == notifier.handlers.end() ? nullptr : &*found;
}

void CreateFileHandler(int descriptor, int wanted, Tcl_FileProc* proc, ClientData data) {
    if (FileHandler* known = HandlerOf(descriptor)) {
        *known = {descriptor, wanted, proc, data, known->ready};
    } else {
        notifier.handlers.insert(notifier.handlers.begin(), {descriptor, wanted, proc, data});
    }
}

void DeleteFileHandler(int descriptor) {
    std::erase_if(notifier.handlers,
                  [=](const FileHandler& each) { return each.descriptor == descriptor; });
}

/// Names only the descriptor, since its handler may be changed or deleted before its turn.
struct FileEvent : Tcl_Event {
    int descriptor;
};

int ServeFileEvent(Tcl_Event* event, int kinds) {
    if ((kinds & TCL_FILE_EVENTS) == 0) {
        return 0;
    }
    if (FileHandler* handler = HandlerOf(static_cast<FileEvent*>(event)->descriptor)) {
        if (const int ready = std::exchange(handler->ready, 0) & handler->wanted; ready != 0) {
            handler->proc(handler->data, ready);
        }
    }
    return 1;
}

constexpr std::pair<int, short> pollEvents[] = {
    {TCL_READABLE, POLLIN},
    {TCL_WRITABLE, POLLOUT},
    {TCL_EXCEPTION, POLLPRI},
};

pollfd RequestFor(const FileHandler& handler) {
    int events = 0;
    for (const auto& [condition, event] : pollEvents) {
        events |= (handler.wanted & condition) != 0 ? event : 0;
    }
    // A hang-up would be reported even if nothing was asked for.
    return {.fd = events != 0 ? handler.descriptor : -1, .events = static_cast<short>(events)};
}

void QueueIfReady(FileHandler& handler, int events) {
    // After a hang-up or an error nothing blocks, and the handler finds out by trying.
    int ready = 0;
    for (const auto& [condition, event] : pollEvents) {
        ready |= (events & (event | POLLHUP | POLLERR | POLLNVAL)) != 0 ? condition : 0;
    }
    if (ready != 0 && std::exchange(handler.ready, ready) == 0) {
        // The queue frees its events with the interpreter's allocator.
        Tcl_QueueEvent(new (Tcl_Alloc(sizeof(FileEvent)))
                           FileEvent{{ServeFileEvent}, handler.descriptor},
                       TCL_QUEUE_TAIL);
    }
}

int WaitForEvent(const Tcl_Time* limit) {
    std::vector<pollfd> requests(notifier.handlers.size() + 1);
    std::ranges::transform(notifier.handlers, requests.begin(), RequestFor);
    requests.back() = {.fd = notifier.alert, .events = POLLIN};

    const timespec time = limit ? timespec{limit->sec, limit->usec * 1000} : timespec{};
    if (ppoll(requests.data(), requests.size(), limit ? &time : nullptr, nullptr) > 0) {
        for (std::size_t i = 0; i < notifier.handlers.size(); ++i) {
            QueueIfReady(notifier.handlers[i], requests[i].revents);
        }
        if (eventfd_t count = 0; requests.back().revents != 0) {
            eventfd_read(notifier.alert, &count);
        }
    }
    return 0;
}

} // namespace

void InstallNotifier() {
    Tcl_NotifierProcs procs{
        .setTimerProc = [](const Tcl_Time*) {},
        .waitForEventProc = WaitForEvent,
        .createFileHandlerProc = CreateFileHandler,
        .deleteFileHandlerProc = DeleteFileHandler,
        .initNotifierProc = []() -> ClientData { return &notifier; },
        .finalizeNotifierProc = [](ClientData) {},
        .alertNotifierProc =
            [](ClientData other) { eventfd_write(static_cast<Notifier*>(other)->alert, 1); },
        .serviceModeHookProc = [](int) {},
    };
    Tcl_SetNotifier(&procs);
}

} // namespace jm
