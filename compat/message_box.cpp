/*
 * Hands each box to the current sink, with a null text shown as empty, and keeps this thread's
 * owner window, which each box_owner_scope saves on construction and restores on destruction, so
 * scopes nest.
 */
#include "compat/message_box.h"

#include "compat/message_box_sink.h"

int AfxMessageBox(const char* text, UINT type, UINT help_id)
{
    return current_message_box_sink().show_box(text ? text : "", type);
}

namespace {

thread_local HWND scoped_owner = nullptr;

}  // namespace

box_owner_scope::box_owner_scope(HWND owner) : saved_(scoped_owner)
{
    scoped_owner = owner;
}

box_owner_scope::~box_owner_scope()
{
    scoped_owner = saved_;
}

HWND box_owner()
{
    return scoped_owner;
}
