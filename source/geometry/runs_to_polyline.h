#pragma once
// The polyline of a list of run records: every run without its last record,
// then the list's last record, so an end point that consecutive runs share
// is taken once.

#include "foundation/small_array_template.h"
#include "foundation/vec3.h"

class run_record_list;

using polyline = small_array_template<vec3, 4>;

// An empty list gives an empty polyline.
void runs_to_polyline(polyline& out, const run_record_list& records);
