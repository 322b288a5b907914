#pragma once
// The quick renderer's cached objects of edited shapes go, so that it builds
// them anew from the changed geometry.

class shape_class;

// The shape's cached object (a part's whole subtree's), when it has one.
void drop_cached_object(shape_class* shape);
// The shape's, and its surface part's when it lies in one.
void drop_cached_objects(shape_class* shape);
