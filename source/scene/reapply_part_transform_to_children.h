#pragma once
// A flat joint also moves the siblings that follow its part. Before its flat
// switch changes, this bakes the joint's transform into those siblings (or,
// while the switch is set, takes it out again) so that they stay in place.

class part_class;

void reapply_part_transform_to_children(part_class* part);
