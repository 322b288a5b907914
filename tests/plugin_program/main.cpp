// The program as windows/main.cpp starts it, with an importer and a plug-in
// command registered first; at its end each runner call is written to
// standard error as "ran: <call>".

#include <cstdio>
#include <cstdlib>

#include "compat/display.h"
#include "plugins/plugin_registry.h"
#include "plugins/plugin_runners.h"
#include "shell/CPravelApp.h"

namespace {

CPravelApp application(std::getenv("ZOLVE_SHARED_BLOCK"));

}  // namespace

int main()
{
    register_plugin_entry(plugin_list_kind::importers, "Test Importer...");
    register_plugin_entry(plugin_list_kind::plugin_commands, "Test Command");
    connect_display();
    if (!application.InitInstance()) {
        application.ExitInstance();
        return 1;
    }
    const int exit_code = application.Run();
    for (const std::string& call : plugin_run_log())
        std::fprintf(stderr, "ran: %s\n", call.c_str());
    return exit_code;
}
