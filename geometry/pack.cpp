// The packer and its command.

#include "geometry/command_parts.h"
#include "geometry/commands.h"
#include "geometry/managed_window.h"
#include "geometry/pack_layout.h"
#include "tcl/keyword.h"
#include "tcl/parse.h"
#include "tcl/subcommand.h"

namespace jm {
namespace {

// The packer's record of one window, which may be a slave, a master or both: `options` and
// `padding` say how it is packed, while Arrange lays out the windows packed in it. The order of
// Slaves() matters, because each slave claims its strip from what the earlier ones left free.
struct JmPackRec final : Managed<JmPackRec> {
    using Managed::Managed;

    [[nodiscard]] std::string_view ManagerName() const override { return "pack"; }
    void Arrange(const Arrangement& run) override;

    PackOptions options;
    Padding padding;
};

// Sizes the master and places its slaves from the same list, built in slave order, so that the
// place at an index belongs to the slave at that index.
void JmPackRec::Arrange(const Arrangement& run) {
    std::vector<PackItem> items;
    for (const JmPackRec* slave : Slaves()) {
        items.push_back({slave->options, {slave->window.requested, slave->padding}});
    }
    // The slaves are moved only if Propagate returns false; otherwise this run ends here without
    // placing any.
    if (!Propagate(PackedSize(items, window.BorderInset()))) {
        run.MoveAllIntoPlace(PackedPlaces(items, window.size, window.BorderInset()));
    }
}

std::shared_ptr<JmPackRec> GetPacked(JmAppInfo& app, std::string_view path) {
    auto slave = JmPackRec::At(app, path);
    // Callers use the master and the options of the result without a further test, so a window
    // that isn't packed has to be stopped here.
    if (!slave->IsManaged()) {
        throw Error(R"(window "{}" isn't packed)", path);
    }
    return slave;
}

constexpr Keyword<Side> sides[] = {
    {"top", Side::top, wholeWord},
    {"bottom", Side::bottom, wholeWord},
    {"left", Side::left, wholeWord},
    {"right", Side::right, wholeWord},
};

// Read both ways: ParseFill looks up the word, and PackInfo finds the word again by its pair of
// flags. Each pair therefore has to stay unique.
constexpr Keyword<PerAxis<bool>> fills[] = {
    {"none", {false, false}, wholeWord},
    {"x", {true, false}, wholeWord},
    {"y", {false, true}, wholeWord},
    {"both", {true, true}, wholeWord},
};

Side ParseSide(std::string_view word) {
    return ParseKeyword(sides, word, R"(bad side "{}": must be top, bottom, left, or right)");
}

PerAxis<bool> ParseFill(std::string_view word) {
    return ParseKeyword(fills, word, R"(bad fill style "{}": must be none, x, y, or both)");
}

enum class Switch { after, anchor, before, expand, fill, ipadx, ipady, padx, pady, side };

Switch ParseSwitch(std::string_view word) {
    constexpr Keyword<Switch> switches[] = {
        {"-after", Switch::after, 2},         {"-anchor", Switch::anchor, 3},
        {"-before", Switch::before, 2},       {"-expand", Switch::expand, 2},
        {"-fill", Switch::fill, 2},           {"-ipadx", Switch::ipadx, wholeWord},
        {"-ipady", Switch::ipady, wholeWord}, {"-padx", Switch::padx, wholeWord},
        {"-pady", Switch::pady, wholeWord},   {"-side", Switch::side, 2},
    };
    return ParseKeyword(
        switches, word,
        R"(unknown or ambiguous option "{}": must be -after, -anchor, -before, -expand, )"
        "-fill, -ipadx, -ipady, -padx, -pady, or -side");
}

/// Where in a packing order the next slave goes.
struct Position {
    // Shared ownership keeps both records alive from one window of the command to the next, even
    // if a binding drops them in between.
    std::shared_ptr<JmPackRec> master;
    std::shared_ptr<JmPackRec> previous; ///< none for the head
};

/// Stores the options in the slave. Only the first window of a command can be given a position.
std::optional<Position> ApplyPackOptions(JmPackRec& slave, Args pairs, bool isFirst) {
    std::optional<Position> position;
    PackOptions& options = slave.options;
    Padding& padding = slave.padding;
    // Each value goes straight into the slave, so an error in a later pair leaves the earlier ones
    // in force.
    ForEachOption(pairs, [&](std::string_view name, const Obj& value) {
        switch (const Switch which = ParseSwitch(name)) {
        case Switch::after:
        case Switch::before:
            // For later windows the switch is accepted but its value isn't looked up; they line up
            // behind the first. With .c packed, "pack .a .b -after .c" gives the order .c, .a, .b.
            if (isFirst) {
                const auto other = GetPacked(slave.window.app, value.Text());
                // Going before a window means going after the one ahead of it. If there is none,
                // `previous` is null, which stands for the head of the order.
                JmPackRec* previous = which == Switch::after ? other.get() : other->Previous();
                position = Position{Hold(*other->Master()), previous ? Hold(*previous) : nullptr};
            }
            break;
        case Switch::anchor: options.anchor = Jm_ParseAnchor(value.Text()); break;
        case Switch::expand: options.expand = ParseBoolean(value); break;
        case Switch::fill: options.fill = ParseFill(value.Text()); break;
        // The amount counts on both sides. A slave that requests 10 columns, with -ipadx 2 and
        // -padx 1, needs 10 + 4 + 2 = 16.
        case Switch::ipadx: padding.inner.x = ParsePad(value, "pad"); break;
        case Switch::ipady: padding.inner.y = ParsePad(value, "pad"); break;
        case Switch::padx: padding.outer.x = ParsePad(value, "pad"); break;
        case Switch::pady: padding.outer.y = ParsePad(value, "pad"); break;
        case Switch::side: options.side = ParseSide(value.Text()); break;
        }
    });
    return position;
}

/// Puts the slave at the position, which then moves on behind it.
void PackAt(const std::shared_ptr<JmPackRec>& slave, Position& position) {
    JmPackRec& master = *position.master;
    // Only the slave's direct parent can be its master, whichever window -after or -before named.
    if (&master.window != slave->window.parent.get()) {
        throw Error("can't pack {} inside {}", slave->window.pathName, master.window.pathName);
    }
    // A binding that an earlier window of the command set off may have unpacked the previous one.
    const bool lost = position.previous && !position.previous->IsManaged();
    // A lost predecessor no longer marks a place in the order, so the slave goes to the end
    // instead. A null one isn't lost: it still means the head.
    JmPackRec* const previous = lost ? master.LastSlave() : position.previous.get();
    // The slave can be its own predecessor, as when .a already stands just ahead of .b and is
    // packed with -before .b. It is then in the right place, and must not be linked behind itself.
    if (previous != slave.get()) {
        slave->Link(master, previous);
    }
    position.previous = slave;
}

void PackConfigure(JmAppInfo& app, Args args) {
    ExpectWindow(args[0]);
    std::size_t windows = 0;
    // The leading words that look like windows are the windows, and the rest are options that
    // apply to each of them. "pack .a .b -side left" counts two, and both get "-side left".
    while (windows < args.Count() && LooksLikeWindow(args[windows])) {
        ++windows;
    }
    std::optional<Position> position;
    // Each window is finished before the next is looked at, so an error at the second leaves the
    // first one packed.
    for (std::size_t i = 0; i < windows; ++i) {
        const auto slave = JmPackRec::At(app, args[i]);
        if (slave->window.IsToplevel()) {
            throw Error(R"(can't pack "{}": it's a top-level window)", args[i]);
        }
        // A window that is packed afresh starts from the defaults, not from what it had before it
        // was forgotten. One that is still packed keeps every option that the command doesn't
        // name.
        if (!slave->IsManaged()) {
            slave->options = {};
            slave->padding = {};
        }
        if (auto given = ApplyPackOptions(*slave, args.Drop(windows), i == 0)) {
            position = std::move(given);
        }
        // Without a position, a window that is already packed keeps its turn, so "pack .a -side
        // left" changes its side but not the order. Only a new one is added at the end.
        if (position) {
            PackAt(slave, *position);
        } else if (!slave->IsManaged()) {
            const auto master = JmPackRec::Of(*slave->window.parent);
            slave->Link(*master, master->LastSlave());
        }
        // Asked again because linking can set off a binding that unpacks the slave, which then has
        // no master. The master is rearranged even when nothing but an option was given.
        if (slave->IsManaged()) {
            slave->Master()->Rearrange();
        }
    }
}

/// A path that names no window is no error, though its complaint is left as the result.
Obj PackForget(JmAppInfo& app, Args args) {
    std::string complaints;
    for (; !args.Empty(); args = args.Drop(1)) {
        // Each path has a try of its own, so those after a bad one are still forgotten.
        try {
            JmPackRec::At(app, args[0])->Forget();
        } catch (const Error& error) {
            complaints += error.what();
        }
    }
    return complaints;
}

Obj PackInfo(JmAppInfo& app, Args args) {
    const auto slave = GetPacked(app, args[0]);
    const PackOptions& options = slave->options;
    return Format("-anchor {} -expand {} -fill {} {} -side {}", Jm_AnchorName(options.anchor),
                  options.expand, KeywordName(fills, options.fill), PaddingInfo(slave->padding),
                  KeywordName(sides, options.side));
}

Obj PackSlaves(JmAppInfo& app, Args args) {
    // Nothing needs filtering out, since PackConfigure refuses toplevels.
    return JmPackRec::At(app, args[0])->SlavePaths([](const JmPackRec&) { return true; });
}

constexpr Subcommand<JmAppInfo> subcommands[] = {
    {"configure", 1, {}, "", PackConfigure},
    {"forget", 1, {}, "", PackForget},
    {"info", 1, {1, 1}, "window", PackInfo},
    {"propagate", 1, {1, 2}, "window ?boolean?", PropagateCmd<JmPackRec>},
    {"slaves", 1, {1, 1}, "window", PackSlaves},
};

} // namespace

Obj Jm_PackCommand(JmAppInfo& app, Args args) {
    return RunManagerCommand(subcommands, PackConfigure, app, args);
}

} // namespace jm
