// An exporter component as an outside author writes it, against the
// interface headers only: every operation appends a line to a log the test
// reads; its build number, pass count and answers are set per test.

#include <cstdint>
#include <string>

#include "interfaces/exporter_interface.h"
#include "interfaces/plugin_exporter_interface.h"
#include "plugins_so/plain_module_entries.h"

namespace {

// Holds one line for each operation, across all calls; only record_exporter_make clears it.
std::string log_text;

void note(const std::string& line)
{
    log_text += line;
    log_text += '\n';
}

// Every geometry callback only records its name and any count, so the test can compare the order
// of calls the host makes.
class record_exporter : public exporter_interface {
public:
    // record_exporter_make overwrites build and passes. meshes_whole keeps its default, so polygon
    // meshes are accepted whole.
    int32_t build = 32428;
    int32_t passes = 1;
    bool meshes_whole = true;

    plugin_interface* destroy(int32_t) override { return this; }
    void throw_plugin_build_number(void*) override { throw static_cast<int32_t>(build); }
    int32_t get_pass_count(void*) override { return passes; }
    const char* get_file_description(void*) override { return "Record"; }
    // Logs once, then runs the host's exporter passes times. With passes 2 it runs twice; with 0
    // or a negative count only the line is logged.
    void export_scene(plugin_exporter_interface* exporter, void*) override
    {
        note("export_scene");
        for (int32_t pass = 0; pass < passes; ++pass)
            exporter->run();
    }
    // The comma operator logs first, then returns 0.
    int32_t begin_export(void*) override { return note("begin_export"), 0; }
    int32_t end_export(void*) override { return note("end_export"), 0; }
    int32_t enter_shape(void*) override { return note("enter_shape"), 0; }
    void leave_shape(void*) override { note("leave_shape"); }
    void begin_shape(void*) override { note("begin_shape"); }
    void end_shape(void*) override { note("end_shape"); }
    void set_transformation(const mat4&, void*) override { note("set_transformation"); }
    void reset_transformation(void*) override { note("reset_transformation"); }
    void add_line(points_interface*, void*) override { note("add_line"); }
    void add_polygons(int32_t count, points_interface**, void*) override
    {
        note("add_polygons " + std::to_string(count));
    }
    int32_t add_sphere(const mat4&, void*) override { return note("add_sphere"), 0; }
    void begin_polygon_mesh(void*) override { note("begin_polygon_mesh"); }
    void begin_vertices(int32_t count, void*) override { note("begin_vertices " + std::to_string(count)); }
    void add_vertex(int32_t index, const float*, void*) override { note("add_vertex " + std::to_string(index)); }
    int32_t end_vertices(void*) override { return note("end_vertices"), 0; }
    int32_t begin_faces(int32_t count, void*) override { return note("begin_faces " + std::to_string(count)), 0; }
    int32_t add_face(int32_t corners, const int32_t*, int32_t, const float*, void*) override
    {
        return note("add_face " + std::to_string(corners)), 0;
    }
    int32_t add_face_ex(int32_t corners, const int32_t*, int32_t, const float*, int32_t, void*) override
    {
        return note("add_face_ex " + std::to_string(corners)), 0;
    }
    void end_faces(void*) override { note("end_faces"); }
    void end_polygon_mesh(void*) override { note("end_polygon_mesh"); }
    bool accepts_lines(void*) override { return true; }
    bool accepts_polygons(void*) override { return true; }
    bool accepts_spheres(void*) override { return true; }
    bool accepts_polygon_meshes(void*) override { return meshes_whole; }
    // Logged as well, so the test can see whether the host asked; the answer is 3 corners.
    int32_t get_max_face_vertices(void*) override { return note("get_max_face_vertices"), 3; }
    void finish_export(void*) override { note("finish_export"); }
};

// A single instance, shared by every test in the process.
record_exporter the_exporter;

}  // namespace

// Returns the same object each time and starts a fresh log.
extern "C" __attribute__((visibility("default"))) exporter_interface* record_exporter_make(int32_t build,
                                                                                         int32_t passes)
{
    the_exporter.build = build;
    the_exporter.passes = passes;
    log_text.clear();
    return &the_exporter;
}

// The pointer stays valid only until the next note or record_exporter_make.
extern "C" __attribute__((visibility("default"))) const char* record_exporter_log()
{
    return log_text.c_str();
}

// create_interface gives no component; tests get the exporter through record_exporter_make.
PLAIN_MODULE_ENTRIES("Record Exporter", 9400)
