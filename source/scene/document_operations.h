#pragma once
// Operations on a figure's tree that the document commands share.

#include "scene/scene_forward.h"

// Every shape of the master surface's figure that holds its surface gives it
// up (and inherits again); each release is recorded for undo.
void unlink_master_surface(master_surface_class* master);
// For the shape and everything below it: key frames owned by a joint part
// lose their owner (recorded for undo).
void drop_keyframe_owner(shape_class* shape);

// Command 132: a custom joint part made through the scene interface's
// creation session. The session belongs to the plug-in interfaces, which
// define it; nothing here calls it.
void create_custom_joint();
