// The option rows that many widgets share. A record that uses one has the field that it names.
#pragma once

#include "core/widget/widget.h"

namespace jm::option {

// The field lies in Widget itself, in the style that Redisplay sets before Display, so a record
// needs no field of its own for this row.
template <class Rec>
constexpr JmOptionSpec<Rec> attributes{"-attributes", "attributes", "Attributes", "normal",
                                       field<&Widget::normal, &Style::attributes>};

template <class Rec>
constexpr JmOptionSpec<Rec> background{"-background", "background", "Background", "black",
                                       field<&Widget::normal, &Style::background>};

template <class Rec>
constexpr JmOptionSpec<Rec> foreground{"-foreground", "foreground", "Foreground", "white",
                                       field<&Widget::normal, &Style::foreground>};

// Refers to its target by the name "background", without the dash, and has no default or field of
// its own.
template <class Rec>
constexpr JmOptionSpec<Rec> bg{"-bg", SynonymOf{"background"}};

template <class Rec>
constexpr JmOptionSpec<Rec> fg{"-fg", SynonymOf{"foreground"}};

// A table can replace the default: the frame's uses WithDefault to turn "1" into "0".
template <class Rec>
constexpr JmOptionSpec<Rec> takeFocus{"-takefocus", "takeFocus", "TakeFocus", "1",
                                      field<&Widget::takeFocus>};

// The field is looked up in Rec, so just the records that use this row need one. If it is a
// StateOption, any word is stored, and the record's Validate must call the field's own Validate to
// have a bad one refused.
template <class Rec>
constexpr JmOptionSpec<Rec> state{"-state", "state", "State", "normal", field<&Rec::state>};

// The empty default stands for no border. In the frame the field is an optional, and without a
// value Display skips the border.
template <class Rec>
constexpr JmOptionSpec<Rec> border{"-border",           "border",          "Border", "",
                                   field<&Rec::border>, JM_OPTION_EMPTY_OK};

// The database classes of the active and the select colours are crosswise on purpose: an entry for
// Foreground or Background then keeps the highlight the reverse of the normal look.

template <class Rec>
constexpr JmOptionSpec<Rec> activeAttributes{"-activeattributes",
                                             "activeAttributes",
                                             "ActiveAttributes",
                                             {"normal", "reverse"},
                                             field<&Rec::active, &Style::attributes>};

// A database entry that gives class Foreground the value green colours normal text and the active
// background alike.
template <class Rec>
constexpr JmOptionSpec<Rec> activeBackground{"-activebackground",
                                             "activeBackground",
                                             "Foreground",
                                             {"white", "black"},
                                             field<&Rec::active, &Style::background>};

// Change the class here only together with activeBackground: if both rows had the same one, a
// single entry would give active text the colour of its own background.
template <class Rec>
constexpr JmOptionSpec<Rec> activeForeground{"-activeforeground",
                                             "activeForeground",
                                             "Background",
                                             {"black", "white"},
                                             field<&Rec::active, &Style::foreground>};

// Has a class of its own, so an entry for class Attributes leaves the selection's attributes
// alone.
template <class Rec>
constexpr JmOptionSpec<Rec> selectAttributes{"-selectattributes",
                                             "selectAttributes",
                                             "SelectAttributes",
                                             {"normal", "reverse"},
                                             field<&Rec::select, &Style::attributes>};

// Select rows write to Rec::select, apart from Rec::active, so a record can use either set without
// the other.
template <class Rec>
constexpr JmOptionSpec<Rec> selectBackground{"-selectbackground",
                                             "selectBackground",
                                             "Foreground",
                                             {"white", "black"},
                                             field<&Rec::select, &Style::background>};

template <class Rec>
constexpr JmOptionSpec<Rec> selectForeground{"-selectforeground",
                                             "selectForeground",
                                             "Background",
                                             {"black", "white"},
                                             field<&Rec::select, &Style::foreground>};

// Shares the class ScrollCommand with the vertical row, so a class entry reaches both, while the
// name xScrollCommand singles this one out. RunScrollCommand does nothing for the empty default.
template <class Rec>
constexpr JmOptionSpec<Rec> xScrollCommand{"-xscrollcommand", "xScrollCommand", "ScrollCommand", "",
                                           field<&Rec::xScrollCommand>};

template <class Rec>
constexpr JmOptionSpec<Rec> yScrollCommand{"-yscrollcommand", "yScrollCommand", "ScrollCommand", "",
                                           field<&Rec::yScrollCommand>};

} // namespace jm::option
