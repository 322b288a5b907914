#pragma once
// A module file held loaded by the plug-in host's module object for a test:
// its entry points, and any other export by name.
//
// A program that loads a module links with ENABLE_EXPORTS: the module takes
// the exception types and the interface bases from the program.

#include "plugins/ktdll_class.h"

struct loaded_module {
    explicit loaded_module(const char* path) : module(file_path_class(path), 0), loaded(module) {}

    template <typename Entry> Entry find(const char* name) const
    {
        return reinterpret_cast<Entry>(module.find_export(name));
    }

    ktdll_class module;
    module_load_guard loaded;
    const plugin_entry_points& entries = module.entries;
};
