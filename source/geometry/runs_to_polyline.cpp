#include "geometry/runs_to_polyline.h"

#include "geometry/line_flattening.h"

void runs_to_polyline(polyline& out, const run_record_list& records)
{
    const int32_t n = records.count();
    if (n == 0)
        return;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t c = records[i].run_length;
        if (c == 0)
            continue;
        // The run's records but its last; a run claiming more than the list holds stops at the end.
        for (int32_t j = i; j < i + c - 1 && j < n - 1; ++j)
            out.push_back(records[j].position);
    }
    out.push_back(records[n - 1].position);
}
