// Numbers to give the interpreter in place of addresses, where it cannot be relied on to forget
// one when it is told to, or to say when it has.
#pragma once

#include <bit>
#include <cstdint>
#include <unordered_map>

#include <tcl.h>

namespace jm {

template <class T>
class Registry {
public:
    /// A key that is never used again, and is not null.
    static ClientData Add(T& entry) {
        static std::uintptr_t last = 0;
        return Table().emplace(std::bit_cast<ClientData>(++last), &entry).first->first;
    }

    /// Null once the key has been removed.
    static T* Find(ClientData key) {
        const auto found = Table().find(key);
        return found == Table().end() ? nullptr : found->second;
    }

    static void Remove(ClientData key) { Table().erase(key); }

private:
    static std::unordered_map<ClientData, T*>& Table() {
        static auto& table = *new std::unordered_map<ClientData, T*>; // outlives exit
        return table;
    }
};

} // namespace jm
