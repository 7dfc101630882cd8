// How a field of each C++ type is read from an option's text and printed back.
#pragma once

#include "core/draw/border.h"
#include "core/option/interned_string.h"
#include "core/option/values.h"
#include "tcl/parse.h"

#include <functional>
#include <optional>
#include <string>

namespace jm {

/// An option type made of a parser and a printer.
template <auto parse, auto print = std::identity{}>
struct Conversion {
    static auto Parse(std::string_view text) { return parse(text); }
    static Obj Print(const auto& value) { return std::invoke(print, value); }
};

/// The option type of a field; a field of any other type fails to compile.
template <class Value>
struct OptionType;

template <>
struct OptionType<bool> : Conversion<ParseBoolean> {};
template <>
struct OptionType<int> : Conversion<ParseInt> {};
template <>
struct OptionType<std::string> : Conversion<std::identity{}> {};
template <>
struct OptionType<InternedString> : Conversion<Jm_InternString, &InternedString::Text> {};
template <>
struct OptionType<Color> : Conversion<Jm_ParseColor, Jm_ColorName> {};
template <>
struct OptionType<Attributes> : Conversion<Jm_ParseAttributes, Jm_AttributesString> {};
template <>
struct OptionType<Anchor> : Conversion<Jm_ParseAnchor, Jm_AnchorName> {};
template <>
struct OptionType<Justify> : Conversion<Jm_GetJustify, Jm_JustifyName> {};
template <>
struct OptionType<JmBorderChars> : Conversion<Jm_GetBorder, &JmBorderChars::text> {};

/// A value that was never set prints as nothing, and attributes then as "normal".
template <class Value>
struct OptionType<std::optional<Value>> {
    static Value Parse(std::string_view text) { return Value(OptionType<Value>::Parse(text)); }
    static Obj Print(const std::optional<Value>& value) {
        if constexpr (std::same_as<Value, Attributes>) {
            return Jm_AttributesString(value.value_or(Attributes()));
        } else {
            return value ? OptionType<Value>::Print(*value) : Obj();
        }
    }
};

} // namespace jm
