#pragma once
// Dropping the quick renderer's cached objects after edits: a shape (a part
// with its whole subtree), a list of shapes, and the skinned shapes that a
// moved joint part deforms.

class part_class;
class shape_class;
class shape_list;

void discard_quickrendering_cache(shape_class* shape);
void discard_quickrendering_caches(const shape_list& shapes);
// Every shape of the subtree with an object whose bound joints lie inside
// the moved part, or that lies inside it bound to a joint outside it.
void discard_skin_quickrendering_caches(shape_class* subtree, const part_class* moved);
// The same for every part with a joint in moved_subtree, over the whole
// tree of the figure.
void discard_skin_quickrendering_caches_of_joints(shape_class* moved_subtree);
