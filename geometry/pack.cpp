// The packer and its command.

#include "geometry/commands.h"
#include "geometry/managed_window.h"
#include "geometry/pack_layout.h"
#include "tcl/parse.h"
#include "tcl/subcommand.h"

namespace jm {
namespace {

struct JmPackRec final : Managed<JmPackRec> {
    using Managed::Managed;

    [[nodiscard]] std::string_view ManagerName() const override { return "pack"; }
    void Arrange(const Arrangement& run) override;

    PackOptions options;
};

void JmPackRec::Arrange(const Arrangement& run) {
    const auto slaves = HoldSlaves();
    std::vector<PackItem> items;
    items.reserve(slaves.size());
    for (const auto& slave : slaves) {
        items.push_back({slave->options, slave->window.requested});
    }
    if (Propagate(PackedSize(items, window.BorderInset()))) {
        return;
    }
    const auto places = PackedPlaces(items, window.size, window.BorderInset());
    for (std::size_t i = 0; i < slaves.size() && run.MoveIntoPlace(slaves[i]->window, places[i]);) {
        ++i;
    }
}

std::shared_ptr<JmPackRec> GetPackRec(JmAppInfo& app, std::string_view path) {
    return JmPackRec::Of(Jm_PathToWindow(app, path));
}

std::shared_ptr<JmPackRec> GetPacked(JmAppInfo& app, std::string_view path) {
    auto slave = GetPackRec(app, path);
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

constexpr Keyword<PerAxis<bool>> fills[] = {
    {"none", {false, false}, wholeWord},
    {"x", {true, false}, wholeWord},
    {"y", {false, true}, wholeWord},
    {"both", {true, true}, wholeWord},
};

Side ParseSide(std::string_view word) {
    if (const auto side = MatchKeyword(sides, word)) {
        return *side;
    }
    throw Error(R"(bad side "{}": must be top, bottom, left, or right)", word);
}

PerAxis<bool> ParseFill(std::string_view word) {
    if (const auto fill = MatchKeyword(fills, word)) {
        return *fill;
    }
    throw Error(R"(bad fill style "{}": must be none, x, y, or both)", word);
}

int ParsePad(const Obj& word) {
    if (const auto pad = TryParseInt(word); pad && *pad >= 0) {
        return *pad;
    }
    throw Error(R"(bad pad value "{}": must be positive screen distance)", word.Text());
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
    if (const auto found = MatchKeyword(switches, word)) {
        return *found;
    }
    throw Error(R"(unknown or ambiguous option "{}": must be -after, -anchor, -before, -expand, )"
                "-fill, -ipadx, -ipady, -padx, -pady, or -side",
                word);
}

/// Where in a packing order the next slave goes.
struct Position {
    std::shared_ptr<JmPackRec> master;
    std::shared_ptr<JmPackRec> previous; ///< none for the head
};

std::shared_ptr<JmPackRec> HoldIfAny(JmPackRec* record) {
    return record ? Hold(*record) : nullptr;
}

Position PositionBeside(const JmPackRec& neighbour, JmPackRec* previous) {
    return {Hold(*neighbour.Master()), HoldIfAny(previous)};
}

/// Stores the options in the slave. Only the first window of a command can be given a position.
void ApplyPackOptions(JmPackRec& slave, Args pairs, std::optional<Position>* position) {
    PackOptions& options = slave.options;
    for (; !pairs.Empty(); pairs = pairs.Drop(2)) {
        if (pairs.Count() < 2) {
            throw Error(R"(extra option "{}" (option with no value?))", pairs[0]);
        }
        switch (const Switch which = ParseSwitch(pairs[0])) {
        case Switch::after:
        case Switch::before:
            if (position) {
                const auto other = GetPacked(slave.window.app, pairs[1]);
                *position = PositionBeside(*other, which == Switch::after ? other.get()
                                                                          : other->Previous());
            }
            break;
        case Switch::anchor: options.anchor = Jm_ParseAnchor(pairs[1]); break;
        case Switch::expand: options.expand = ParseBoolean(pairs.Value(1)); break;
        case Switch::fill: options.fill = ParseFill(pairs[1]); break;
        case Switch::ipadx: options.internalPad.x = ParsePad(pairs.Value(1)); break;
        case Switch::ipady: options.internalPad.y = ParsePad(pairs.Value(1)); break;
        case Switch::padx: options.pad.x = ParsePad(pairs.Value(1)); break;
        case Switch::pady: options.pad.y = ParsePad(pairs.Value(1)); break;
        case Switch::side: options.side = ParseSide(pairs[1]); break;
        }
    }
}

/// Puts the slave at the position, which then moves on behind it.
void PackAt(const std::shared_ptr<JmPackRec>& slave, Position& position) {
    JmPackRec& master = *position.master;
    if (&master.window != slave->window.parent.get()) {
        throw Error("can't pack {} inside {}", slave->window.pathName, master.window.pathName);
    }
    // A binding that an earlier window of the command set off may have unpacked the previous one.
    const bool lost = position.previous && !position.previous->IsManaged();
    JmPackRec* const previous = lost ? master.LastSlave() : position.previous.get();
    if (previous != slave.get()) {
        slave->Link(master, previous);
    }
    position.previous = slave;
}

void PackConfigure(JmAppInfo& app, Args args) {
    if (!args[0].starts_with('.')) {
        throw Error(R"(bad argument "{}": must be name of window)", args[0]);
    }
    std::size_t windows = 0;
    while (windows < args.Count() && args[windows].starts_with('.')) {
        ++windows;
    }
    std::optional<Position> position;
    for (std::size_t i = 0; i < windows; ++i) {
        const auto slave = GetPackRec(app, args[i]);
        if (slave->window.IsToplevel()) {
            throw Error(R"(can't pack "{}": it's a top-level window)", args[i]);
        }
        if (!slave->IsManaged()) {
            slave->options = {};
        }
        ApplyPackOptions(*slave, args.Drop(windows), i == 0 ? &position : nullptr);
        if (position) {
            PackAt(slave, *position);
        } else if (!slave->IsManaged()) {
            const auto master = JmPackRec::Of(*slave->window.parent);
            slave->Link(*master, master->LastSlave());
        }
        if (slave->IsManaged()) {
            slave->Master()->Rearrange();
        }
    }
}

/// A path that names no window is no error, though its complaint is left as the result.
Obj PackForget(JmAppInfo& app, Args args) {
    std::string complaints;
    for (; !args.Empty(); args = args.Drop(1)) {
        try {
            GetPackRec(app, args[0])->Forget();
        } catch (const Error& error) {
            complaints += error.what();
        }
    }
    return complaints;
}

Obj PackInfo(JmAppInfo& app, Args args) {
    const PackOptions options = GetPacked(app, args[0])->options;
    return Format("-anchor {} -expand {} -fill {} -ipadx {} -ipady {} -padx {} -pady {} -side {}",
                  Jm_AnchorName(options.anchor), options.expand, KeywordName(fills, options.fill),
                  options.internalPad.x, options.internalPad.y, options.pad.x, options.pad.y,
                  KeywordName(sides, options.side));
}

Obj PackPropagate(JmAppInfo& app, Args args) {
    const auto master = GetPackRec(app, args[0]);
    if (args.Count() == 1) {
        return master->propagate;
    }
    master->propagate = ParseBoolean(args.Value(1));
    if (master->propagate) {
        master->Rearrange();
    }
    return {};
}

Obj PackSlaves(JmAppInfo& app, Args args) {
    Obj paths;
    for (const auto& slave : GetPackRec(app, args[0])->HoldSlaves()) {
        paths.Append(slave->window.pathName);
    }
    return paths;
}

constexpr Subcommand<JmAppInfo> subcommands[] = {
    {"configure", 1, {}, "", PackConfigure},
    {"forget", 1, {}, "", PackForget},
    {"info", 1, {1, 1}, "window", PackInfo},
    {"propagate", 1, {1, 2}, "window ?boolean?", PackPropagate},
    {"slaves", 1, {1, 1}, "window", PackSlaves},
};

} // namespace

Obj Jm_PackCommand(JmAppInfo& app, Args args) {
    if (!args.Empty() && args[0].starts_with('.')) {
        PackConfigure(app, args);
        return {};
    }
    args.Expect({2, many}, "option arg ?arg ...?");
    return RunSubcommand(subcommands, app, args, {.mustBe = wording::mustBeWide});
}

} // namespace jm
