// The benchmark scenes: the figure holds what the description says, and the
// POV-Ray text written beside it is a scene POV-Ray accepts.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "bench/support/bench_rendering.h"
#include "bench/support/bench_scenes.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/light_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/shape_kind.h"
#include "scene/texture_class.h"

namespace {

// Counts of the root part's direct children by kind, together with the surface of the first sphere
// found.
struct shape_tally {
    int32_t spheres = 0, meshes = 0, lights = 0, faces = 0;
    texture_class* first_sphere_surface = nullptr;
};

shape_tally tally(figure_class& figure)
{
    shape_tally t;
    for (shape_class* shape : children(figure.root_part.get())) {
        switch (shape->kind()) {
        case shape_kind_sphere:
            // The post-increment makes this true only for the first sphere, so later spheres never
            // replace the surface that was kept.
            if (!t.spheres++)
                t.first_sphere_surface = shape->surface.get();
            break;
        case shape_kind_polygon_mesh:
            ++t.meshes;
            // Faces are summed over all meshes, so a scene's face count covers every mesh in it.
            t.faces += static_cast<polygon_mesh_class*>(shape)->number_of_faces();
            break;
        case shape_kind_light: ++t.lights; break;
        default: break;
        }
    }
    return t;
}

// Each search starts one character past the last hit, so overlapping occurrences are counted too.
int32_t occurrences(const std::string& text, const std::string& word)
{
    int32_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++n;
    return n;
}

bool povray_present()
{
    // Asks the shell whether povray is on the path; the exit status 0 means it was found.
    return std::system("command -v povray >/dev/null 2>&1") == 0;
}

}  // namespace

TEST(bench_scenes, the_figures_hold_the_described_shapes_and_lights)
{
    struct row {
        int32_t number;
        int32_t spheres, meshes, faces;
        float transparency, refraction, reflection;
    };
    // Each row gives the scene number, the expected counts, and the first sphere's transparency,
    // refraction and reflection. Scene 2, built with the 8 passed below, has 2 x 8 x 8 = 128
    // faces.
    const row rows[] = {
        {1, 1000, 1, 2, 0.0f, 1.0f, 0.3f},
        {2, 0, 1, 2 * 8 * 8, 0.0f, 1.0f, 0.0f},
        {3, 50, 1, 2, 0.9f, 1.2f, 0.1f},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.number);
        bench_rendering rendering(make_bench_scene(r.number, 8), bench_render_options{});
        const shape_tally t = tally(rendering.figure());
        EXPECT_EQ(t.spheres, r.spheres);
        EXPECT_EQ(t.meshes, r.meshes);
        EXPECT_EQ(t.faces, r.faces);
        EXPECT_EQ(t.lights, 1);
        // Scene 2 has no spheres, so its surface values are not checked.
        if (t.first_sphere_surface) {
            EXPECT_EQ(t.first_sphere_surface->transparency, r.transparency);
            EXPECT_EQ(t.first_sphere_surface->refraction, r.refraction);
            EXPECT_EQ(t.first_sphere_surface->reflection, r.reflection);
        }
        // The first distant light of every scene must cast a full shadow.
        EXPECT_EQ(rendering.figure().distant_lights[0].shadow, 1.0f);
    }
}

TEST(bench_scenes, the_pov_text_holds_the_same_shapes_and_povray_parses_it)
{
    bench_render_options options;
    options.width = 16;
    options.height = 12;
    for (int32_t number : {1, 2, 3}) {
        SCOPED_TRACE(number);
        const bench_scene scene = make_bench_scene(number, 8);
        bench_rendering rendering(scene, options);
        const std::string pov = bench_scene_pov(scene, options, rendering.prepare());
        // Searching from a newline counts only the keywords that start a line, so each block in
        // the text matches one entry of the scene description.
        EXPECT_EQ(occurrences(pov, "\nsphere {"), int32_t(scene.spheres.size()));
        EXPECT_EQ(occurrences(pov, "\nmesh2 {"), int32_t(scene.meshes.size()));
        EXPECT_NE(pov.find("max_trace_level 6"), std::string::npos);
        EXPECT_NE(pov.find("assumed_gamma 1.0"), std::string::npos);
        if (!povray_present())
            continue;
        // The process id in the file name keeps runs going at the same time from writing to the
        // same file.
        const std::string path = testing::TempDir() + "bench_scene_" + std::to_string(getpid()) + ".pov";
        std::ofstream(path) << pov;
        const std::string command = "povray +I" + path + " " + bench_pov_switches(options) +
                                    " -D -F -GA >/dev/null 2>&1";
        // povray runs with its display and file output switched off, so an exit status of 0 shows
        // that it read the scene.
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::remove(path.c_str());
    }
    // The skip comes after the loop, so the text checks for all three scenes have already run
    // before the test is marked as skipped.
    if (!povray_present())
        GTEST_SKIP() << "povray is not installed: the text was not parsed";
}
