// Events, those who listen to them, and their dispatch.
#pragma once

#include "base/flags.h"
#include "base/plane.h"

#include <cstdint>
#include <memory>
#include <string>

namespace jm {

struct JmAppInfo;
struct JmWindowRec;

enum class EventType : std::uint32_t {
    Key = 0x1,
    ButtonPress = 0x2,
    ButtonRelease = 0x4,
    Unmap = 0x10,
    Map = 0x20,
    Expose = 0x40,
    Destroy = 0x80,
    FocusIn = 0x100,
    FocusOut = 0x200,
    BarCode = 0x10000000,
};

using EventMask = Flags<EventType>;

constexpr bool IsButtonEvent(EventType type) {
    return type == EventType::ButtonPress || type == EventType::ButtonRelease;
}

struct JmEventRec {
    EventType type;
    JmWindowRec* window = nullptr;
    int detail = 0;   ///< the key code, or the number of the button
    Point position;   ///< of a button event, within the window
    Point screen;     ///< of a button event
    std::string text; ///< of a barcode
};

/// Follows the events of a window, which keeps it alive.
class EventListener {
public:
    virtual ~EventListener() = default;
    virtual void HandleEvent(const JmEventRec& event) = 0;
};

struct JmWindowHandler {
    EventMask mask;
    std::shared_ptr<EventListener> listener;
};

/// Sees every event before its window does.
class JmGlobalHandler {
public:
    virtual ~JmGlobalHandler() = default;

    /// True keeps the event from everyone else.
    virtual bool ConsumeEvent(const JmEventRec& event) = 0;
};

/// Handlers run in the order of adding; adding a listener again only replaces its mask. One that
/// asks for Destroy gets it exactly once, as its last event.
void Jm_AddWindowHandler(JmWindowRec& window, EventMask mask,
                         std::shared_ptr<EventListener> listener);
void Jm_RemoveWindowHandler(JmWindowRec& window, const EventListener& listener);

/// Removes the handlers of a dying window, each with its Destroy event.
void JmFreeWindowHandlers(JmWindowRec& window);

void Jm_CreateGenericHandler(JmAppInfo& app, std::shared_ptr<JmGlobalHandler> handler);
void Jm_DeleteGenericHandler(JmAppInfo& app, const JmGlobalHandler& handler);

/// Offers the event to the generic handlers, the window's handlers and the bindings, in that order.
void JmDispatchEvent(JmAppInfo& app, const JmEventRec& event);

/// Dispatches an event that has only a type and a window.
void SendEvent(JmWindowRec& window, EventType type);

} // namespace jm
