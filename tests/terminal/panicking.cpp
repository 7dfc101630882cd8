// A program that takes the terminal and panics, which no script can make the shell do.

#include "tcl/error.h"
#include "terminal/terminal.h"

int main() {
    Tcl_FindExecutable(nullptr);
    const jm::Terminal terminal(jm::TerminalEncoding::Named("utf-8").value());
    jm::Panic("broken invariant");
}
