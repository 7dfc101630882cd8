// The base of objects whose address something else keeps.
#pragma once

namespace jm {

class Immovable {
public:
    Immovable(const Immovable&) = delete;
    Immovable(Immovable&&) = delete;
    Immovable& operator=(const Immovable&) = delete;
    Immovable& operator=(Immovable&&) = delete;

protected:
    Immovable() = default;
    ~Immovable() = default;
};

} // namespace jm
