#pragma once
// The command interpreter of the shell command, run while the screen is handed back.

// Clears the terminal, writes `hint` (no line end) and runs the interpreter named by COMSPEC,
// else SHELL, else /bin/sh, until the user leaves it.
void runCommandInterpreter(const char* hint);
// The interpreter that runCommandInterpreter starts.
const char* commandInterpreter();
