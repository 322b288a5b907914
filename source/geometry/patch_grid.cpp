/*
 * Merges a grid built segment by segment into one grid without its repeated boundaries.
 * segments_of reads the segment starts from the cell headers in column 0 and row 0, merged_size
 * gives the merged extent, and build_meshes copies every segment into place.
 */
#include "geometry/patch_grid.h"

#include <vector>

#include "geometry/meshes_class.h"

namespace {

// For every segment start: its index and its count. A grid without starts
// counts as one segment over all of it.
struct segment {
    int32_t start;
    int32_t count;
};

template <typename CountAt> std::vector<segment> segments_of(int32_t size, CountAt count_at)
{
    std::vector<segment> out;
    for (int32_t k = 0; k < size; ++k)
        if (int32_t n = count_at(k))
            out.push_back({k, n});
    // A grid with no starts counts as one segment covering all of it.
    if (out.empty() && size > 0)
        out.push_back({0, size});
    return out;
}

int32_t merged_size(const std::vector<segment>& segments)
{
    int32_t n = 1;
    for (const segment& s : segments)
        n += s.count - 1;
    // Starts counting 3 and 3 give 1 + 2 + 2 = 5; no segments give 0.
    return segments.empty() ? 0 : n;
}

}  // namespace

namespace patch_grid {

meshes_class* build_meshes(const meshes_class& grid)
{
    auto* out = new meshes_class;
    out->add_reference();
    try {
        out->closed_across = grid.closed_across;
        out->closed_along = grid.closed_along;
        out->tessellated = grid.tessellated;
        out->subdivided = grid.subdivided;
        // Options are set before set_size, which sizes the parameter and tangent blocks only for
        // the bits already set, and only for what the source actually holds.
        out->options = static_cast<uint8_t>((grid.has_parameters() ? grid_option_parameters : 0) |
                                            (grid.has_tangents() ? grid_option_tangents : 0));
        if (grid.rows == 0 || grid.columns == 0)
            return out;
        auto row_segments =
            segments_of(grid.rows, [&](int32_t r) { return cell_header_rows(grid.node(r, 0).cell_header); });
        auto column_segments = segments_of(
            grid.columns, [&](int32_t c) { return cell_header_columns(grid.node(0, c).cell_header); });
        out->set_size(merged_size(row_segments), merged_size(column_segments));
        int32_t row_base = 0;
        for (const segment& rs : row_segments) {
            int32_t column_base = 0;
            for (const segment& cs : column_segments) {
                for (int32_t i = 0; i < rs.count; ++i)
                    for (int32_t j = 0; j < cs.count; ++j) {
                        int32_t r = rs.start + i, c = cs.start + j;
                        meshes_element_class& node = out->node(row_base + i, column_base + j);
                        node = grid.node(r, c);
                        // The result has no cell headers at all, so a later reader sees it as a
                        // single segment.
                        node.cell_header &= ~((cell_count_mask << 15) | cell_count_mask);
                        if (out->has_parameters())
                            out->parameter(row_base + i, column_base + j) = grid.parameter(r, c);
                        if (out->has_tangents()) {
                            out->tangents(row_base + i, column_base + j)[0] = grid.tangents(r, c)[0];
                            out->tangents(row_base + i, column_base + j)[1] = grid.tangents(r, c)[1];
                        }
                    }
                // The base advances by count - 1, so the next segment's first column overwrites
                // this segment's last one: with segments (0, 3) and (3, 3), source column 3 lands
                // on output column 2.
                column_base += cs.count - 1;
            }
            row_base += rs.count - 1;
        }
        return out;
    } catch (...) {
        out->release_reference();
        throw;
    }
}

}  // namespace patch_grid
