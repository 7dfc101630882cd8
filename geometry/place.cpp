// The placer and its command: each slave has a position and a size of its own.

#include "core/app.h"
#include "geometry/command_parts.h"
#include "geometry/commands.h"
#include "geometry/managed_window.h"
#include "tcl/keyword.h"

#include <variant>

namespace jm {
namespace {

/// A number of cells, or a fraction of the master's length.
using Distance = std::variant<int, double>;

// Whether positions and fractions are measured inside the master's border or across its whole
// size. In a master 20 wide with a border of 1, -relx 0.5 gives 9 + 1 = 10 with `inside`, which
// works on 18 columns, and 10 with `ignore`, which works on 20.
enum class BorderMode { inside, ignore };

// How one slave is placed. A distance in cells and one as a fraction share a field, so -x replaces
// an earlier -relx and the other way round.
struct JmPlaceSlave {
    PerAxis<Distance> position;
    PerAxis<std::optional<Distance>> length; ///< none means the requested one
    Anchor anchor = Anchor::nw;
    BorderMode borderMode = BorderMode::inside;
};

/// A fraction of `whole` is rounded half away from zero.
int PositionOf(Distance distance, int whole) {
    // With a whole of 9, 0.5 gives 4.5 + 0.5 = 5 and -0.5 gives -4.5 - 0.5 = -5. A number of cells
    // is returned as it is, whatever the whole.
    const double* fraction = std::get_if<double>(&distance);
    return fraction ? Saturate(whole * *fraction + (*fraction > 0 ? 0.5 : -0.5))
                    : std::get<int>(distance);
}

/// Below zero a length is not rounded like a position, which shows in where an anchor puts it.
int LengthOf(Distance distance, int whole) {
    // With a whole of 9, -0.5 gives -4.5 + 0.5 = -4, where PositionOf gives -5.
    const double* fraction = std::get_if<double>(&distance);
    return fraction ? Saturate(whole * *fraction + 0.5) : std::get<int>(distance);
}

// Works out each axis by itself: the position fixes a point in the master, and the slave is
// shifted so that its anchor lies on that point. Neither the other slaves nor the master's edges
// limit the result.
Rect PlaceOf(const JmPlaceSlave& slave, Size requested, Size master, int border) {
    const int inset = slave.borderMode == BorderMode::inside ? border : 0;
    PerAxis<Extent> place;
    for (const Axis axis : axes) {
        const int whole = master[axis] - 2 * inset;
        // The requested length counts as a number of cells, so it is never scaled by the master.
        const int length = LengthOf(slave.length[axis].value_or(requested[axis]), whole);
        // Widened before the inset is added, since a saturated position could otherwise overflow.
        const Wide point = Wide{PositionOf(slave.position[axis], whole)} + inset;
        // The anchor works with the length as computed, and only the final size is raised to at
        // least one cell. With -relx 1.0, anchor e and a length of 5 in 20 columns, the point is
        // 20 and the slave starts at 15.
        place[axis] = {point - AlignedOffset(AlignmentOf(slave.anchor, axis), length),
                       std::max(length, 1)};
    }
    return RectOf(place);
}

/// A toplevel is placed on the screen, but is kept among the slaves of its parent all the same,
/// since it can appear only once that is mapped.
struct JmPlaceRec final : Managed<JmPlaceRec> {
    using Managed::Managed;

    [[nodiscard]] std::string_view ManagerName() const override { return "place"; }
    void Arrange(const Arrangement& run) override;
    void SlaveLeft() override {} // the others stay where they are

    void SizeRequested() override {
        // PlaceOf falls back on the requested size only on an axis without a length, so with both
        // given a new request changes nothing.
        if (!options.length.x || !options.length.y) {
            Managed::SizeRequested();
        }
    }

    JmPlaceSlave options;
};

// Unlike the packer, this never asks the master to change its size. The places are collected in
// the order of Slaves(), one for each, toplevels included, so that none is matched with the wrong
// slave.
void JmPlaceRec::Arrange(const Arrangement& run) {
    const Size screen = window.app.terminal.ScreenSize();
    std::vector<Rect> places;
    for (const JmPlaceRec* slave : Slaves()) {
        // A toplevel is measured against the whole screen, and the border of its parent doesn't
        // count.
        const bool onScreen = slave->window.IsToplevel();
        places.push_back(PlaceOf(slave->options, slave->window.requested,
                                 onScreen ? screen : window.size,
                                 onScreen ? 0 : window.BorderInset()));
    }
    run.MoveAllIntoPlace(places);
}

BorderMode ParseBorderMode(std::string_view word) {
    constexpr Keyword<BorderMode> modes[] = {{"ignore", BorderMode::ignore, 2},
                                             {"inside", BorderMode::inside, 2}};
    return ParseKeyword(modes, word, R"(bad border mode "{}": must be ignore or inside)");
}

// An empty word takes the length away again, and the slave returns to its requested size. The
// relative options have no such form here.
std::optional<Distance> ParseLength(const Obj& word) {
    return word.Text().empty() ? std::nullopt : std::optional<Distance>(Jm_GetCoord(word));
}

enum class Switch { anchor, bordermode, height, relheight, relwidth, relx, rely, width, x, y };

Switch ParseSwitch(std::string_view word) {
    constexpr Keyword<Switch> switches[] = {
        {"-anchor", Switch::anchor, 2},     {"-bordermode", Switch::bordermode, 2},
        {"-height", Switch::height, 2},     {"-relheight", Switch::relheight, 5},
        {"-relwidth", Switch::relwidth, 5}, {"-relx", Switch::relx, wholeWord},
        {"-rely", Switch::rely, wholeWord}, {"-width", Switch::width, 2},
        {"-x", Switch::x, wholeWord},       {"-y", Switch::y, wholeWord},
    };
    return ParseKeyword(
        switches, word,
        R"(unknown or ambiguous option "{}": must be -anchor, -bordermode, -height, )"
        "-relheight, -relwidth, -relx, -rely, -width, -x, or -y");
}

// Pairs are applied as they come and the last one for a field wins: "-relwidth 0.5 -width 10"
// leaves a width of 10 cells.
void ApplyPlaceOptions(JmPlaceSlave& options, Args pairs) {
    ForEachOption(pairs, [&](std::string_view name, const Obj& value) {
        switch (ParseSwitch(name)) {
        case Switch::anchor: options.anchor = Jm_ParseAnchor(value.Text()); break;
        case Switch::bordermode: options.borderMode = ParseBorderMode(value.Text()); break;
        case Switch::height: options.length.y = ParseLength(value); break;
        case Switch::relheight: options.length.y = ParseDouble(value); break;
        case Switch::relwidth: options.length.x = ParseDouble(value); break;
        case Switch::relx: options.position.x = ParseDouble(value); break;
        case Switch::rely: options.position.y = ParseDouble(value); break;
        case Switch::width: options.length.x = ParseLength(value); break;
        case Switch::x: options.position.x = Jm_GetCoord(value); break;
        case Switch::y: options.position.y = Jm_GetCoord(value); break;
        }
    });
}

/// The placement is queued first, so that the options before a bad one take effect.
void PlaceConfigure(JmAppInfo& app, Args args) {
    const auto slave = JmPlaceRec::At(app, args[0]);
    if (!slave->IsManaged()) {
        // A window placed anew forgets its former options, while one that is still placed keeps
        // those that aren't named.
        slave->options = {};
        const auto& parent = slave->window.parent; // the main window has to be its own master
        // With no predecessor the slave goes to the head, so the latest one placed comes first in
        // the list. Its place doesn't depend on that order.
        slave->Link(parent ? *JmPlaceRec::Of(*parent) : *slave, nullptr);
    }
    if (slave->IsManaged()) {
        slave->Master()->Rearrange();
    }
    ApplyPlaceOptions(slave->options, args.Drop(1));
}

void PlaceForget(JmAppInfo& app, Args args) {
    JmPlaceRec::At(app, args[0])->Forget();
}

// Each piece ends in a space so that PlaceInfo can join them directly; a length that isn't set
// adds nothing. The type held picks the option: 3 cells give "-x 3 " and a fraction of 0.5 gives
// "-relx 0.5 ".
std::string DistanceInfo(std::string_view name, std::optional<Distance> distance) {
    if (!distance) {
        return {};
    }
    if (const double* fraction = std::get_if<double>(&*distance)) {
        return Format("-rel{} {} ", name, FormatGeneral(*fraction, 4));
    }
    return Format("-{} {} ", name, std::get<int>(*distance));
}

Obj PlaceInfo(JmAppInfo& app, Args args) {
    const auto slave = JmPlaceRec::At(app, args[0]);
    // A window that isn't placed gives an empty result, where the packer's info throws.
    if (!slave->IsManaged()) {
        return {};
    }
    // The names bind by order of declaration, so they have to follow any change to the fields of
    // JmPlaceSlave.
    const auto& [position, length, anchor, borderMode] = slave->options;
    // The border mode is reported only when it differs from the default; without it the mode is
    // `inside`.
    return DistanceInfo("x", position.x) + DistanceInfo("y", position.y) +
           DistanceInfo("width", length.x) + DistanceInfo("height", length.y) +
           Format("-anchor {}{}", Jm_AnchorName(anchor),
                  borderMode == BorderMode::ignore ? " -bordermode ignore" : "");
}

Obj PlaceSlaves(JmAppInfo& app, Args args) {
    // Toplevels are in the list only so that they get arranged; they lie on the screen and not in
    // this master, so they aren't reported.
    const auto inside = [](const JmPlaceRec& slave) { return !slave.window.IsToplevel(); };
    return JmPlaceRec::At(app, args[0])->SlavePaths(inside);
}

constexpr Subcommand<JmAppInfo> subcommands[] = {
    {"configure", 1, {3, many}, "pathName option value ?option value ...?", PlaceConfigure},
    {"forget", 1, {1, 1}, "pathName", PlaceForget},
    {"info", 1, {1, 1}, "pathName", PlaceInfo},
    {"slaves", 1, {1, 1}, "pathName", PlaceSlaves},
};

} // namespace

Obj Jm_PlaceCommand(JmAppInfo& app, Args args) {
    args.Expect({2, many}, "option|pathName args");
    // In the short form the window comes first, and the words are already laid out as
    // PlaceConfigure expects them.
    if (LooksLikeWindow(args[0])) {
        PlaceConfigure(app, args);
        return {};
    }
    Jm_PathToWindow(app, args[1]); // a bad path is reported before a bad subcommand
    return RunSubcommand(subcommands, app, args, {.unknown = "unknown or ambiguous option"});
}

} // namespace jm
