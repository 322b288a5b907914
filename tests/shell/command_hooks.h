#pragma once
// Test doubles for the operations the executor and the menu state reach:
// each installed hook notes its call as a line ("name arguments"), and the
// set takes them all out again at its end.

#include <functional>
#include <string>
#include <vector>

#include "foundation/installed_hook_template.h"

class hook_calls {
public:
    hook_calls() { lines().clear(); }
    ~hook_calls()
    {
        for (auto& undo : undos())
            undo();
        undos().clear();
    }
    hook_calls(const hook_calls&) = delete;
    hook_calls& operator=(const hook_calls&) = delete;

    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> kept;
        return kept;
    }
    static void note(const std::string& line) { lines().push_back(line); }

    // Installs the function and takes it out when the set ends.
    template <typename Function> void install(installed_hook_template<Function>& hook, Function function)
    {
        hook.install(function);
        undos().push_back([&hook] { hook.install(nullptr); });
    }

private:
    static std::vector<std::function<void()>>& undos()
    {
        static std::vector<std::function<void()>> kept;
        return kept;
    }
};
