// The program as windows/main.cpp starts it, with one module of
// tests/plugins_so (COMMAND_MODULE) registered as a plug-in command first, as
// the folder scan would register a module file.

#include <cstdlib>

#include "compat/display.h"
#include "foundation/file_path_class.h"
#include "plugins/ktdll_class.h"
#include "plugins/plugin_registry.h"
#include "shell/CPravelApp.h"

namespace {

CPravelApp application(std::getenv("ZOLVE_SHARED_BLOCK"));

}  // namespace

int main()
{
    shared_pointer_template<ktdll_class> module(new ktdll_class(file_path_class(COMMAND_MODULE), 0));
    register_plugin_module(module.get(), false);
    connect_display();
    if (!application.InitInstance()) {
        application.ExitInstance();
        return 1;
    }
    return application.Run();
}
