#pragma once
// OSMesa contexts of deleted window contexts, kept by window and size: the
// modelling window deletes its context on every size change, and a new
// context's first drawing costs far more than resetting a kept one.
// Internal to compat/gl.

#include "compat/gl/gl_context.h"

// Keeps the context's OSMesa context when it drew on one window at one size
// only; false when it is not kept (the caller destroys it).
bool keep_gl_context(const gl_context& context);
// Gives `context` a kept OSMesa context of the window at that size, with
// what its colour buffer holds and the names its last owner made; false when
// none is kept.
bool take_kept_gl_context(uint64_t drawable_id, int width, int height, gl_context* context);
// The window is gone: its kept contexts are destroyed.
void drop_kept_gl_contexts(uint64_t drawable_id);

// The state every context starts from, saved on the attribute stacks at its
// first use so a kept context can go back to it.
void push_gl_baseline();
// Brings a kept context back to that state for its next owner: stacks,
// matrices, selection and feedback, display lists, textures, errors.
void reset_gl_state(const gl_context& context);
