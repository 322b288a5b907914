#pragma once
// Extruded and revolved lines and disks as solids: a wall grid handed to the
// converter's `meshes`, and flat caps through its flat-polygon path between
// `set_matrix` and `reset_matrix`. The converter's matrices, flip, mesh flags
// and solid group state come back on every exit.

#include "foundation/list_template.h"
#include "foundation/small_array_template.h"
#include "foundation/vec3.h"

class converter_class;
class run_record_list;
class shape_modification_class;

using polyline = small_array_template<vec3, 4>;

// cap_outlines: a line's outline and its holes' (null for a disk, whose caps
// are its profile without the closing point); caps only when `caps` is set.
void mesh_extrusion(converter_class& converter, const vec3& vector, const list_template<polyline>* cap_outlines,
                    bool caps, const run_record_list& profile, bool output_space, bool disk);

// The profile in shape coordinates, revolved about the sweep's axis frame
// through its angle range; caps at both ends of a closed profile when the
// range is not a full turn.
void mesh_revolution(converter_class& converter, const shape_modification_class& sweep,
                     const run_record_list& profile, bool closed, bool output_space);
