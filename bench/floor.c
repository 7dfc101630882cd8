// The yardstick: the least that a program with an interpreter and a curses screen can do.
#include <curses.h>
#include <tcl.h>

int main(int argc, char** argv) {
    Tcl_FindExecutable(argc > 0 ? argv[0] : NULL);
    if (Tcl_Init(Tcl_CreateInterp()) != TCL_OK) {
        return 1;
    }
    scrollok(initscr(), TRUE);
    raw();
    noecho();
    addstr("Name: ");
    for (int key; refresh() == OK && (key = getch()) != ERR;) {
        addch((chtype)key);
    }
    return endwin();
}
