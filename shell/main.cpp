// The entry point of jmvo.

#include "shell/init.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
    jm::Jm_Main({argv, static_cast<std::size_t>(argc)}, jm::AppInit);
}
