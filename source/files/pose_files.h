#pragma once
// Pose files: shape streams of the selection's skeleton. Importing one copies
// the stored joint states onto the selected parts of the same name.

#include <cstdint>
#include <vector>

#include "foundation/string_class.h"
#include "scene/joint_value.h"

class chunk_reader;
class figure_class;
class shape_class;
class shape_list;
class stream_class;

// One part of a pose file that held a name and a joint.
struct pose_pair {
    joint_value state;  // rotation, offset, number of values and the values
    int32_t joint_type = 0;
    string_class name;
};

// From the begin chunk of a part record: the pairs of the part and of every
// part nested in it, in the order of the file.
void read_pose_part(chunk_reader& reader, std::vector<pose_pair>& pairs);
// Every part in the subtree of the shape (itself included) with a joint, the
// pair's name and the pair's joint type (a rotator and a handed rotator match
// each other).
void find_pose_parts(shape_list& list, shape_class* shape, const pose_pair& pair);
// The nearest shape that is all of them or above all of them; null for none.
shape_class* common_ancestor(const shape_list& shapes);
// Reads the pose and poses the selected parts; a pose that matches no selected
// part changes nothing. Errors of the stream pass on, leaving the parts
// changed so far.
void import_pose(figure_class* figure, stream_class& stream);
