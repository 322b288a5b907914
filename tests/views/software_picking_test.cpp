// The picks clip the wireframes on the CPU: on random scenes and pick
// windows their hit lists equal OpenGL selection mode's, names and order.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "foundation/matrix_builders.h"
#include "scene/disk_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/shape_specifier_list.h"
#include "scene/sphere_class.h"
#include "scene/wireframe_drawing.h"
#include "views/modelling_window_fixture.h"

namespace {

using names = std::vector<std::vector<int32_t>>;

// Copies each specifier's names into plain int vectors, so the point picks of the two modes can be
// compared with == like the other results.
names names_of(const shape_specifier_list& list)
{
    names out;
    for (const shape_specifier& s : list)
        out.emplace_back(s.begin(), s.end());
    return out;
}

class software_picking_test : public modelling_window_test {
protected:
    // The test body switches the global flag off and on, so it is set back to true here even when
    // a check stopped the body while it was false.
    void TearDown() override
    {
        software_picking = true;
        modelling_window_test::TearDown();
    }
    // Uniform in [-range, range], drawn from the fixture's seeded generator, so each run builds
    // the same scenes and windows.
    float coordinate(float range) { return std::uniform_real_distribution<float>(-range, range)(random_); }
    // Uniform in 0 to n - 1; n must be positive, and below(1) always gives 0.
    int32_t below(int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(random_); }
    mat4 placement()
    {
        // The size runs from 50 to 949, and the y scale is 0.5 to 1.4 times it in tenths: below
        // giving 3 makes y 0.8 s, a flattened shape.
        const float s = 50.0f + static_cast<float>(below(900));
        // Random turns about z and x, then a shift of up to 4000 on each axis, so shapes land
        // anywhere around the pick window.
        return scaling_matrix({s, s * (0.5f + 0.1f * static_cast<float>(below(10))), s}) *
               rotation_matrix({0, 0, 1}, coordinate(3.0f)) * rotation_matrix({1, 0, 0}, coordinate(3.0f)) *
               translation_matrix({coordinate(4000), coordinate(4000), coordinate(4000)});
    }
    // Spheres, disks, lines, meshes and lights, some inside a part, some
    // selected with some of their points.
    void make_scene()
    {
        // One part per scene, moved by up to 500 in x and y, so the shapes put into it are picked
        // through a nested transformation.
        part_class* part = add(new part_class(figure_));
        part->transformation = translation_matrix({coordinate(500), coordinate(500), 0});
        // Between 3 and 14 shapes.
        const int32_t count = 3 + below(12);
        for (int32_t i = 0; i < count; ++i) {
            // About one shape in three goes into the part; the rest are added with a null parent.
            part_class* into = below(3) == 0 ? part : nullptr;
            shape_class* shape = nullptr;
            switch (below(5)) {
            case 0: {
                auto* sphere = add(new sphere_class(figure_), into);
                sphere->transformation = placement();
                sphere->point_selected = static_cast<uint8_t>(below(2));
                shape = sphere;
                break;
            }
            case 1: {
                auto* disk = add(new disk_class(figure_), into);
                disk->transformation = placement();
                disk->closed = static_cast<uint8_t>(below(2));
                disk->from = coordinate(3.0f);
                // The arc spans 0.5 to 5.5 past its random start.
                disk->to = disk->from + 0.5f + static_cast<float>(below(6));
                shape = disk;
                break;
            }
            case 2: {
                auto* line = add(new line_class(figure_), into);
                // One to six points; a one-point line and closed lines are degenerate cases both
                // pickers must agree on.
                const int32_t points = 1 + below(6);
                for (int32_t k = 0; k < points; ++k)
                    line->append_control_point({coordinate(4000), coordinate(4000), coordinate(4000)});
                // Each control point is selected at random, so point picks have both selected and
                // unselected points to tell apart.
                line->control_points.set_closed(below(2) == 0);
                for (control_point_class& p : line->control_points)
                    p.selected = static_cast<uint8_t>(below(2));
                shape = line;
                break;
            }
            case 3: {
                polygon_mesh_data data;
                // A side-by-side grid of vertices with (side - 1) squared quad faces, from one
                // face at side 2 to sixteen at side 5.
                const int32_t side = 2 + below(4);
                const float step = 100.0f + static_cast<float>(below(400));
                const vec3 at{coordinate(3000), coordinate(3000), coordinate(3000)};
                for (int j = 0; j < side; ++j)
                    for (int k = 0; k < side; ++k)
                        data.add_vertex(mesh_vertex(at + vec3(step * k, step * 0.3f * j, step * j), 1.0f));
                for (int j = 0; j + 1 < side; ++j)
                    for (int k = 0; k + 1 < side; ++k) {
                        polygon_mesh_face face;
                        // Row-major corner numbers: with side 3, face j = 0, k = 1 uses vertices
                        // 1, 2, 5, 4.
                        for (int v : {j * side + k, j * side + k + 1, (j + 1) * side + k + 1, (j + 1) * side + k})
                            face.vertex_number.push_back(v);
                        data.add_face(face);
                    }
                // Edges are rebuilt only after every face is added.
                data.rebuild_edges();
                // Three meshes in four show their edges; the rest are drawn with edges hidden.
                data.show_edges = below(4) != 0;
                shape = add(new polygon_mesh_class(figure_, data), into);
                break;
            }
            default: {
                auto* light = add(new light_class(figure_), into);
                light->position = {coordinate(4000), coordinate(4000), coordinate(4000)};
                light->spotlight = static_cast<uint8_t>(below(2));
                // The z part is fixed at 1, so the direction is never the zero vector.
                light->direction = {coordinate(1), coordinate(1), 1.0f};
                shape = light;
                break;
            }
            }
            // Half the shapes are selected, which the handle, selection hit and vertex picks
            // depend on.
            if (below(2) == 0)
                select(shape);
        }
    }
    // A window of random size around a random point of the client area.
    void random_window(int32_t& x, int32_t& y, float& size)
    {
        // A point in an 800 by 600 area with a window side of 1 to 120.
        x = below(800);
        y = below(600);
        size = static_cast<float>(1 + below(120));
    }
    // The outcome of every pick path for one window; == compares all five, so a single check
    // covers them.
    struct results {
        std::vector<std::pair<shape_class*, std::vector<int32_t>>> figure_pick;
        names points;
        std::vector<int32_t> handle;
        bool hit = false;
        // Stays -1 when no shape is selected to ask for a vertex.
        int32_t vertex = -1;
        bool operator==(const results& o) const
        {
            return figure_pick == o.figure_pick && points == o.points && handle == o.handle && hit == o.hit &&
                   vertex == o.vertex;
        }
    };
    results pick_all(int32_t x, int32_t y, float size, int32_t pane, shape_class* first)
    {
        results r;
        figure_->pick_list.clear();
        // The window is placed at size 1, then widened to size in both directions through
        // pick_state.
        figure_->set_pick_window(x, y, 1.0f);
        figure_->pick_state.width = figure_->pick_state.height = size;
        // Draws every pane's wireframe with picking on, filling pick_list with the shape and
        // element names of each hit in order.
        figure_->draw_wireframes(-1);
        for (const pick_entry& e : figure_->pick_list)
            r.figure_pick.emplace_back(e.shape, std::vector<int32_t>(e.element.begin(), e.element.end()));
        r.points = names_of(figure_->pick_points(-1));
        // The pick state is reset to a default record, so the pane-based picks below start without
        // the wireframe window.
        figure_->pick_state = pick_state_record{};
        const shape_specifier handle = figure_->pick_handle(pane, x, y, 7);
        r.handle.assign(handle.begin(), handle.end());
        r.hit = figure_->hit_selection(pane, x, y);
        // Only the first selected shape is asked, because vertex picking needs a shape.
        if (first)
            r.vertex = first->pick_vertex(pane, x, y, -1, -1);
        return r;
    }

    // The fixed seed makes a failing scene number repeatable.
    std::mt19937 random_{60};
};

TEST_F(software_picking_test, every_pick_equals_selection_mode_on_random_scenes_and_windows)
{
    int32_t hits = 0;
    for (int32_t scene = 0; scene < 200; ++scene) {
        SCOPED_TRACE(testing::Message() << "scene " << scene);
        // Clears the selection and unlinks the root's first child until none is left, so each
        // scene starts empty.
        figure_->selection.count = 0;
        while (figure_->root_part->child_count() > 0)
            figure_->root_part->child_at(0)->unlink();
        make_scene();
        // Taken before picking, so both modes ask the same shape for its vertex.
        shape_class* first = figure_->selection.count > 0 ? figure_->selection[0] : nullptr;
        int32_t x, y;
        float size;
        random_window(x, y, size);
        // The pane is one of 0 to 3.
        const int32_t pane = below(4);
        // Selection mode runs first with the same window, pane and shape as the software pass, so
        // any difference comes from the picker alone.
        software_picking = false;
        const results selection_mode = pick_all(x, y, size, pane, first);
        software_picking = true;
        const results software = pick_all(x, y, size, pane, first);
        EXPECT_TRUE(software == selection_mode) << "at " << x << ", " << y << " size " << size << " pane " << pane;
        // Counted from selection mode, so a software picker that misses everything cannot make the
        // scenes look busy.
        hits += static_cast<int32_t>(selection_mode.figure_pick.size());
    }
    // The scenes are hit often enough to mean something.
    EXPECT_GT(hits, 200);
}

}  // namespace
