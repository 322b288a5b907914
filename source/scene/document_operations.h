#pragma once
// Operations on a figure's tree that the document commands share.

#include "scene/scene_forward.h"

// Every shape of the master surface's figure that holds its surface gives it
// up (and inherits again); each release is recorded for undo.
void unlink_master_surface(master_surface_class* master);
// For the shape and everything below it: key frames owned by a joint part
// lose their owner (recorded for undo).
void drop_keyframe_owner(shape_class* shape);
