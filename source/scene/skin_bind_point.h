#pragma once
// Automatic binding: a point is bound to the joints of the nearest bones of a
// skeleton, with weights that blend across each joint.

#include "foundation/vec3.h"

class part_class;
class shape_class;
class skin_binding_list;

// Binds the world point to the nearest bone's joint (and the next joint down
// its branch where the blend reaches it); out stays empty without a bone.
void skin_bind_point(const part_class* root, const vec3& point, skin_binding_list& out);

// For a leaf object, every selected point's list := the automatic binding from
// root (a point without a bone keeps its list); other shapes pass it on.
void skin_bind_selected(shape_class* shape, const part_class* root);
