/*
 * Delivers an event in stages, to generic handlers, to the window's own handlers and then to the
 * scripts of its tags. Any stage may destroy the window, so the window is held throughout and
 * checked again between stages. Destroy takes a path of its own, which empties the handler list as
 * it delivers.
 */
#include "core/event/event.h"

#include "core/app.h"
#include "core/event/bind_tags.h"

#include <algorithm>

namespace jm {
namespace {

// Both walks go over a copy, since a handler may add and remove handlers. One that was removed
// meanwhile is not called.

bool OfferToGenericHandlers(JmAppInfo& app, const JmEventRec& event) {
    return std::ranges::any_of(std::vector(app.genericHandlers), [&](const auto& handler) {
        return std::ranges::count(app.genericHandlers, handler) > 0 && handler->ConsumeEvent(event);
    });
}

void RunWindowHandlers(JmWindowRec& window, const JmEventRec& event) {
    // The copy shares ownership, so a listener that removes itself lives until its call returns.
    // Handlers added and masks changed during the walk count from the next event on.
    for (const auto& [mask, listener] : std::vector(window.handlers)) {
        if (mask.Has(event.type) &&
            std::ranges::count(window.handlers, listener, &JmWindowHandler::listener) > 0) {
            listener->HandleEvent(event);
        }
    }
}

} // namespace

void Jm_AddWindowHandler(JmWindowRec& window, EventMask mask,
                         std::shared_ptr<EventListener> listener) {
    const auto known = std::ranges::find(window.handlers, listener, &JmWindowHandler::listener);
    if (known != window.handlers.end()) {
        known->mask = mask;
    } else if (!window.IsGone()) {
        // A window that is gone takes no new listener, as JmDispatchEvent delivers nothing more to
        // it.
        window.handlers.push_back({mask, std::move(listener)});
    }
}

void Jm_RemoveWindowHandler(JmWindowRec& window, const EventListener& listener) {
    std::erase_if(window.handlers,
                  [&](const JmWindowHandler& each) { return each.listener.get() == &listener; });
}

void JmFreeWindowHandlers(JmWindowRec& window) {
    while (!window.handlers.empty()) {
        // Taken off the list before its call, so a handler that removes listeners or re-enters
        // this function cannot cause a second Destroy. The list is read afresh each time round.
        const JmWindowHandler handler = std::move(window.handlers.front());
        window.handlers.erase(window.handlers.begin());
        if (handler.mask.Has(EventType::Destroy)) {
            handler.listener->HandleEvent({EventType::Destroy, &window});
        }
    }
}

void Jm_CreateGenericHandler(JmAppInfo& app, std::shared_ptr<JmGlobalHandler> handler) {
    app.genericHandlers.push_back(std::move(handler));
}

void Jm_DeleteGenericHandler(JmAppInfo& app, const JmGlobalHandler& handler) {
    std::erase_if(app.genericHandlers, [&](const auto& each) { return each.get() == &handler; });
}

void JmDispatchEvent(JmAppInfo& app, const JmEventRec& event) {
    const auto window = event.window ? Hold(*event.window) : nullptr;
    // The order of the tests matters: generic handlers also see events without a window, and one
    // of them may destroy the window, so IsGone is asked after them.
    if (OfferToGenericHandlers(app, event) || !window || window->IsGone()) {
        return;
    }
    if (event.type == EventType::Destroy) {
        JmFreeWindowHandlers(*window);
    } else {
        RunWindowHandlers(*window, event);
    }
    // Asked again because a handler may have destroyed the window.
    if (!window->IsGone()) {
        JmDispatchBindTags(*window, event);
    }
}

void SendEvent(JmWindowRec& window, EventType type) {
    JmDispatchEvent(window.app, {type, &window});
}

} // namespace jm
