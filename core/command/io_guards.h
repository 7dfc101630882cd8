// Guards over the interpreter's own I/O commands, which keep scripts away from the terminal.
#pragma once

namespace jm {

struct JmAppInfo;

/// Puts "____" before the names of exec, puts, close, flush, read and gets, and a guard in the
/// place of each. The other ways to the terminal's channels, the subcommands of chan, the commands
/// that share their work and the commands that an interpreter has hidden, are guarded in place.
/// The guards know the terminal's channels under every name, and stay when the toolkit shuts down.
void InstallGuards(JmAppInfo& app);

} // namespace jm
