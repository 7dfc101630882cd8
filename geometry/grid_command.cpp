// The grid command: its questions, and the settings of columns and rows.

#include "geometry/command_parts.h"
#include "geometry/commands.h"
#include "geometry/grid.h"
#include "tcl/keyword.h"
#include "tcl/subcommand.h"

#include <iterator>

namespace jm {
namespace {

// A lone "-" is not an option, as nothing follows the dash.
bool LooksLikeOption(std::string_view word) {
    return word.size() >= 2 && word.starts_with('-');
}

// A cell outside the table gives an empty result, not an error. The shared pointer keeps the
// master's record alive while the waiting layout runs scripts.
Obj GridBbox(JmAppInfo& app, Args args) {
    args.Expect({3, 3}, "bbox <master> <column> <row>", "Wrong number of arguments: must be");
    const auto master = JmGridRec::At(app, args[0]);
    const Point cell{ParseInt(args.Value(1)), ParseInt(args.Value(2))};
    // This must come before origin is read, because a layout that runs here can move the origin.
    const JmGridTable table = master->SettledTable();
    PerAxis<Extent> extents;
    for (const Axis axis : axes) {
        // ExtentOf takes its ranges unchecked, so the cell is tested against the table first.
        if (cell[axis] < 0 || cell[axis] >= std::ssize(table[axis])) {
            return {};
        }
        // The braces make a range of one track, since the count defaults to 1.
        extents[axis] = ExtentOf(table[axis], master->origin[axis], {cell[axis]});
    }
    const auto [origin, size] = RectOf(extents);
    return Obj::List({origin.x, origin.y, size.width, size.height});
}

// Answers with a column and a row. Either is -1 for a point before the table, and the number of
// tracks for a point beyond it. As in GridBbox, the table is settled before the origin is used.
Obj GridLocation(JmAppInfo& app, Args args) {
    const auto master = JmGridRec::At(app, args[0]);
    const Point point{Jm_GetCoord(args.Value(1)), Jm_GetCoord(args.Value(2))};
    const JmGridTable table = master->SettledTable();
    return Obj::List(
        {TrackAt(table.x, master->origin.x, point.x), TrackAt(table.y, master->origin.y, point.y)});
}

// Counts tracks up to the last one that a slave covers or that has a setting in use. A weight on
// column 4 alone therefore gives 5 columns. It reads the stored options and runs no waiting
// layout.
Obj GridSize(JmAppInfo& app, Args args) {
    const JmGridTable table = JmGridRec::At(app, args[0])->Table();
    return Obj::List({table.x.size(), table.y.size()});
}

// Each path is looked up only when its turn comes, so an unknown one ends the loop after the
// windows before it have been let go.
void GridForget(JmAppInfo& app, Args args) {
    for (; !args.Empty(); args = args.Drop(1)) {
        JmGridRec::At(app, args[0])->Forget();
    }
}

// A window that has left the grid still has its options stored, so the test for being managed is
// what makes the answer empty.
Obj GridInfo(JmAppInfo& app, Args args) {
    const auto slave = JmGridRec::At(app, args[0]);
    return slave->IsManaged() ? GridOptionsInfo(slave->options) : "";
}

Obj GridSlaves(JmAppInfo& app, Args args) {
    constexpr std::string_view usage = "slaves window ?-option value...?";
    static constexpr Keyword<Axis> filters[] = {{"-column", Axis::x}, {"-row", Axis::y}};
    // A window followed by pairs is always an odd number of words.
    if (args.Count() % 2 == 0) {
        throw args.UsageError(usage);
    }
    // An axis without a value does not filter. With both given, a slave must cover the column and
    // the row.
    PerAxis<std::optional<int>> wanted;
    ForEachOption(args.Drop(1), [&](std::string_view name, const Obj& value) {
        const int track = ParseInt(value);
        if (!LooksLikeOption(name)) {
            throw args.UsageError(usage, "Invalid args: should be");
        }
        if (track < 0) {
            throw Error("{} is an invalid value: should NOT be < 0", name);
        }
        const Axis axis =
            ParseKeyword(filters, name, R"({} is an invalid option: should be "-row, -column")");
        wanted[axis] = track;
    });
    return JmGridRec::At(app, args[0])->SlavePaths([&](const JmGridRec& slave) {
        return std::ranges::all_of(axes, [&](Axis axis) {
            // Covering is enough: a slave in column 1 with a span of 2 is listed for column 2 as
            // well.
            return !wanted[axis] || slave.options.cells[axis].Covers(*wanted[axis]);
        });
    });
}

enum class SlotOption { minsize, weight };

SlotOption ParseSlotOption(std::string_view word) {
    constexpr Keyword<SlotOption> options[] = {{"-minsize", SlotOption::minsize},
                                               {"-weight", SlotOption::weight}};
    if (!LooksLikeOption(word)) {
        throw Error(R"(Invalid arg: "{}" expecting -minsize or -weight)", word);
    }
    return ParseKeyword(options, word, R"({} is an invalid option: should be "-minsize, -weight")");
}

// A track beyond those in use answers with the values of a fresh slot, so a question never makes
// the slots grow.
Obj QuerySlot(const JmGridSlots& slots, std::size_t index, SlotOption option) {
    const GridSlot slot = index < slots.InUse().size() ? slots.InUse()[index] : GridSlot{};
    return option == SlotOption::minsize ? Obj(slot.minSize) : Obj(FormatFixed(slot.weight, 2));
}

// Three arguments, a master, an index and an option name, ask for one value. Settings need at
// least one whole pair after the index, hence an even count from 4 up, as in "master 2 -weight 1".
// The axis is a template argument, so that columns and rows share this code.
template <Axis axis>
Obj GridSlotConfigure(JmAppInfo& app, Args args) {
    const bool query = args.Count() == 3;
    if (!query && (args.Count() < 4 || args.Count() % 2 != 0)) {
        throw args.UsageError(Format("{} master index ?-option value...?", args.Subcommand()));
    }
    const auto master = JmGridRec::At(app, args[0]);
    const int track = ParseInt(args.Value(1));
    // Checked before the cast, which would turn a negative track into a huge index. It also bounds
    // the slots, which grow to reach whatever index is set.
    if (track < 0 || track >= mostGridTracks) {
        throw Error("{} is out of range", args[1]);
    }
    const auto index = static_cast<std::size_t>(track);
    JmGridSlots& slots = master->slots[axis];
    if (query) {
        return QuerySlot(slots, index, ParseSlotOption(args[2]));
    }
    ForEachOption(args.Drop(2), [&](std::string_view name, const Obj& value) {
        switch (ParseSlotOption(name)) {
        case SlotOption::minsize: slots.SetMinSize(index, Jm_GetCoord(value)); break;
        case SlotOption::weight: slots.SetWeight(index, ParseDouble(value)); break;
        }
    });
    // One call after the loop serves for all the pairs.
    master->Rearrange();
    return {};
}

// The entries for bbox, slaves and the two slot settings give no range of arguments, and their
// functions check the count themselves.
constexpr Subcommand<JmAppInfo> subcommands[] = {
    {"bbox", 1, {}, "", GridBbox},
    {"columnconfigure", 3, {}, "", GridSlotConfigure<Axis::x>},
    {"configure", 1, {}, "", GridConfigure},
    {"forget", 1, {}, "", GridForget},
    {"info", 1, {1, 1}, "window", GridInfo},
    {"location", 1, {3, 3}, "master x y", GridLocation},
    {"propagate", 1, {1, 2}, "window ?boolean?", PropagateCmd<JmGridRec>},
    {"rowconfigure", 1, {}, "", GridSlotConfigure<Axis::y>},
    {"size", 1, {1, 1}, "window", GridSize},
    {"slaves", 2, {}, "", GridSlaves},
};

} // namespace

Obj Jm_GridCommand(JmAppInfo& app, Args args) {
    return RunManagerCommand(subcommands, GridConfigure, app, args);
}

} // namespace jm
