// The grid's record of a window, and putting windows into the cells of their master.
#pragma once

#include "geometry/grid_layout.h"
#include "geometry/managed_window.h"
#include "tcl/args.h"

namespace jm {

struct GridOptions {
    PerAxis<TrackRange> cells;
    PerAxis<Stickiness> sticky;
    Padding padding;
};

class JmGridRec final : public Managed<JmGridRec> {
public:
    using Managed::Managed;

    [[nodiscard]] std::string_view ManagerName() const override { return "grid"; }

    /// The least lengths of this master's columns and rows, as things stand.
    [[nodiscard]] JmGridTable Table() const { return ComputeGridLayout(Items(), slots); }

    /// Runs any layout that is waiting, which can run scripts, and gives the lengths that the
    /// columns and rows have in the master's present size.
    JmGridTable SettledTable();

    /// The first row below all the slaves.
    [[nodiscard]] int FirstFreeRow() const;

    GridOptions options;  ///< kept when the window leaves the grid, for its return
    bool hasCell = false; ///< whether it has ever been a slave
    PerAxis<JmGridSlots> slots;
    PerAxis<Wide> origin; ///< where the table started in the last layout

private:
    void Arrange(const Arrangement& run) override;

    [[nodiscard]] std::vector<GridItem> Items() const;
    [[nodiscard]] PerAxis<Extent> Room() const;
};

/// The subcommand `configure`: a row of windows and of "-", "x" and "^", then options for all.
void GridConfigure(JmAppInfo& app, Args args);

/// The options of a slave, as `configure` takes them.
std::string GridOptionsInfo(const GridOptions& options);

} // namespace jm
