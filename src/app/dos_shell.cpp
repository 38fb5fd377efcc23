/*
 * Runs an interpreter as a child process on the same terminal and waits for it to end. The parent
 * ignores the keyboard signals meanwhile, while the child starts with their default handling.
 * TCompareApp::dosShell calls it between suspend and resume, and a failed start is not reported.
 */
#include "src/app/dos_shell.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

extern char** environ;

const char* commandInterpreter() {
    // An empty variable counts as unset: COMSPEC="" with SHELL=/bin/bash gives /bin/bash.
    for (const char* name : {"COMSPEC", "SHELL"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return "/bin/sh";
}

void runCommandInterpreter(const char* hint) {
    std::fputs("\033[H\033[2J", stdout);  // what "cls" did
    std::fputs(hint, stdout);
    std::fflush(stdout);

    // The interpreter is started directly, never through a command line, so nothing in its
    // name is interpreted. Like system(), we ignore the keyboard's signals while it runs.
    struct sigaction ignore {
    }, oldInt{}, oldQuit{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &oldInt);
    sigaction(SIGQUIT, &ignore, &oldQuit);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Ignored signals stay ignored across a program start, so without this set Ctrl-C would do
    // nothing inside the interpreter.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    const char* interpreter = commandInterpreter();
    char* argv[] = {const_cast<char*>(interpreter), nullptr};
    pid_t child = 0;
    // Without file actions the child inherits the terminal. A nonzero return means that no child
    // exists, so there is nothing to wait for.
    if (posix_spawnp(&child, interpreter, nullptr, &attributes, argv, environ) == 0) {
        int status = 0;
        // A signal can interrupt the wait; returning then would redraw the screen under a running
        // interpreter.
        while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
        }
    }
    posix_spawnattr_destroy(&attributes);
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    std::fputs("\n", stdout);
    std::fflush(stdout);
}
