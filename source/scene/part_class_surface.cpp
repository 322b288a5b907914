// Curved-surface operations of a part over its child lines.

#include "scene/child_range.h"
#include "scene/control_point_class.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"

#include <algorithm>
#include <vector>

// Lines are counted by kind, and other children are skipped. The first line seeds both the
// smallest and the largest count, and later lines can only narrow them. For example, lines of 4, 6
// and 5 points give 4 and 6. With no lines, both bounds stay 0 and all_closed stays true.
void part_class::surface_line_stats(bool& all_closed, int32_t& line_count, int32_t* smallest,
                                    int32_t* largest) const
{
    all_closed = true;
    line_count = 0;
    int32_t low = 0, high = 0;
    for (shape_class* child : children(this)) {
        if (child->kind() != shape_kind_line)
            continue;
        const auto* line = static_cast<const line_class*>(child);
        const int32_t n = line->control_points.count();
        low = line_count == 0 ? n : std::min(low, n);
        high = line_count == 0 ? n : std::max(high, n);
        ++line_count;
        if (!line->control_points.closed())
            all_closed = false;
    }
    if (smallest)
        *smallest = low;
    if (largest)
        *largest = high;
}

// Point k of each line, in child order, becomes point k of new line k. The smallest point count
// sets how many new lines there are, so extra points on longer lines are dropped. For example,
// three lines of 4 points become 4 lines of 3 points.
void part_class::transpose_surface()
{
    bool all_closed = true;
    int32_t line_count = 0;
    int32_t n = 0;
    surface_line_stats(all_closed, line_count, &n, nullptr);
    // Without a point in every line there is nothing to make rows of: going
    // on would unlink every line and add none.
    if (n <= 0)
        return;
    // The old lines are collected before any new line is inserted, so the new lines are never
    // picked up as old ones.
    std::vector<line_class*> old_lines;
    for (shape_class* child : children(this))
        if (child->kind() == shape_kind_line)
            old_lines.push_back(static_cast<line_class*>(child));

    std::vector<shared_pointer_template<line_class>> new_lines;
    for (int32_t k = 0; k < n; ++k) {
        new_lines.emplace_back(new line_class(figure));
        new_lines.back()->control_points.set_closed(surface_closed != 0);
    }
    for (line_class* line : old_lines)
        for (int32_t k = 0; k < n; ++k) {
            // The point is copied, so swap_pairs acts on the copy and the old line's point stays
            // as it was.
            control_point_class point(line->control_points[k]);  // takes the unresolved joint paths over
            point.swap_pairs();
            new_lines[static_cast<size_t>(k)]->control_points.append(point);
        }
    for (line_class* line : old_lines) {
        // When there is a figure, its selection and its record of shapes drop each old line before
        // the line is unlinked.
        if (figure) {
            figure->selection.remove_within(line);
            figure->forget_shapes_within(line);
        }
        line->unlink();
    }
    // New lines are inserted in k order, so the surface's new rows follow the old column order.
    for (auto& line : new_lines)
        insert_child(line.get(), -1);
    surface_closed = all_closed ? 1 : 0;
    // switched flips on each call, so two transposes bring it back to its first value.
    switched = switched ? 0 : 1;
}
