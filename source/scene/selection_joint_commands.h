#pragma once
// The hidden commands on the selected parts' transformations. Shapes of the
// selection that are not parts are passed over.

class figure_class;

// Moves each selected part's transformation into its children (on down
// through the parts below when recursive), with the skin in its rest pose.
void bake_part_transforms_of_selection(figure_class* figure, bool recursive);
// Moves each selected part's frame onto its joint.
void refresh_joints_of_selection(figure_class* figure);
