// The option rows of the widgets that show a text. A record that uses one has the field it names.
#pragma once

#include "core/widget/standard_options.h"
#include "widgets/text_variable.h"

namespace jm::option {

// A row comes into being for a record when a table names it, so a record needs the members of the
// rows it uses and no others. One without an `anchor` may still include this header.
template <class Rec>
constexpr JmOptionSpec<Rec> anchor{"-anchor", "anchor", "Anchor", "center", field<&Rec::anchor>};

// The value goes into one member of the record's `disabled` style. The next two rows write to the
// background and foreground of the same style, so a record that takes the three of them needs just
// one `Style`.
template <class Rec>
constexpr JmOptionSpec<Rec> disabledAttributes{"-disabledattributes", "disabledAttributes",
                                               "DisabledAttributes", "dim",
                                               field<&Rec::disabled, &Style::attributes>};

template <class Rec>
constexpr JmOptionSpec<Rec> disabledBackground{"-disabledbackground", "disabledBackground",
                                               "DisabledBackground", "black",
                                               field<&Rec::disabled, &Style::background>};

template <class Rec>
constexpr JmOptionSpec<Rec> disabledForeground{"-disabledforeground", "disabledForeground",
                                               "DisabledForeground", "white",
                                               field<&Rec::disabled, &Style::foreground>};

template <class Rec>
constexpr JmOptionSpec<Rec> justify{"-justify", "justify", "Justify", "left", field<&Rec::justify>};

// The class is not made from the option's own name, as it is for `justify` above, and the default
// is a pair of words instead of one.
template <class Rec>
constexpr JmOptionSpec<Rec> selectColor{
    "-selectcolor", "selectColor", "Background", {"red", "white"}, field<&Rec::selectColor>};

template <class Rec>
constexpr JmOptionSpec<Rec> text{"-text", "text", "Text", "", field<&Rec::text>};

// The option stands for the name inside the record's `TextVariable`, not for the whole object.
template <class Rec>
constexpr JmOptionSpec<Rec> textVariable{"-textvariable", "textVariable", "Variable", "",
                                         field<&Rec::textVariable, &TextVariable::name>};

template <class Rec>
constexpr JmOptionSpec<Rec> underline{"-underline", "underline", "Underline", "-1",
                                      field<&Rec::underline>};

// Shares the record's `underlined` style with the row below, as the disabled rows share theirs.
template <class Rec>
constexpr JmOptionSpec<Rec> underlineAttributes{"-underlineattributes", "underlineAttributes",
                                                "UnderlineAttributes", "reverse",
                                                field<&Rec::underlined, &Style::attributes>};

template <class Rec>
constexpr JmOptionSpec<Rec> underlineForeground{"-underlineforeground", "underlineForeground",
                                                "UnderlineForeground", "white",
                                                field<&Rec::underlined, &Style::foreground>};

} // namespace jm::option
