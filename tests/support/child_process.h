#pragma once
// Names for shared objects that no other test process uses, and a body run in
// a child process, for tests of what crosses processes.

#include <sys/wait.h>
#include <unistd.h>

#include <string>

// A name that holds the process id, so test programs run side by side never share it.
inline std::string unique_name(const char* what)
{
    return std::string("zolve-test-") + what + "-" + std::to_string(getpid());
}

// Runs body in a child process and answers its exit code.
template <typename Body> int in_child(Body body)
{
    pid_t child = fork();
    if (child == 0)
        _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
