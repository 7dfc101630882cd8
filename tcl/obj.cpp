#include "tcl/obj.h"

#include "base/numbers.h"

namespace jm {

std::string_view TextOf(Tcl_Obj* value) {
    int length = 0;
    const char* bytes = Tcl_GetStringFromObj(value, &length);
    return {bytes, static_cast<std::size_t>(length)};
}

Obj::Obj(Tcl_Obj* value) : value_(value) {
    if (value_) {
        Tcl_IncrRefCount(value_);
    }
}

Obj::Obj(std::string_view text) : Obj(Tcl_NewStringObj(text.data(), Saturate(text.size()))) {}

Obj::~Obj() {
    if (value_) {
        Tcl_DecrRefCount(value_);
    }
}

Obj Obj::List(std::initializer_list<Obj> elements) {
    return ListOf(elements);
}

void Obj::Append(const Obj& element) {
    if (Tcl_IsShared(Get())) {
        *this = Obj(Tcl_DuplicateObj(value_));
    }
    Tcl_ListObjAppendElement(nullptr, value_, element.Get());
}

Tcl_Obj* Obj::Get() const {
    if (!value_) {
        value_ = Tcl_NewObj();
        Tcl_IncrRefCount(value_);
    }
    return value_;
}

} // namespace jm
