/*
 * Holds the single root interface in a file-local pointer, created on first request with one
 * reference.
 */
#include "interfaces/root_host_interface.h"

#include "interfaces/zolve_interface.h"

namespace {
zolve_interface* the_root = nullptr;
}  // namespace

zolve_interface* root_host_interface()
{
    return the_root;
}

void make_root_host_interface()
{
    if (the_root)
        return;
    the_root = new zolve_interface;
    the_root->AddRef();
}
