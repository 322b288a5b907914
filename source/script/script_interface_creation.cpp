// Creating shapes from a script: one-step creations bracketed by the scene's
// creation session, the line sequence over the held creation scene, and the
// placement of a framed shape, whose coordinates come in display units in
// the view's frame. The tools report what they made in record mode only.

#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "foundation/matrix_builders.h"
#include "foundation/vec3.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/scene_interface.h"
#include "interfaces/shape_interface.h"
#include "script/script_interface.h"
#include "script/script_interface_execution.h"

namespace {

// Creates shapes, parts and joints from script calls. One-step creations go through
// create_bracketed, which opens a creation session with creation_bracket and runs the make step.
// It then optionally moves the first selected shape into the script frame with
// place_in_script_frame and closes the session; on an exception, the bracket's destructor closes
// it instead. Line, contour and mesh sequences span several calls. The begin call stores the
// active scene in the static held_creation_scene and opens the session. The append calls need that
// held scene and raise 414 without it. The end call frames the shape, ends the session and
// releases the held scene, so a begin must come first and only one held scene exists at a time.
constexpr const char* here = "source/scriptinterface";

// The scene interface kept between the calls of a creation sequence.
interface_pointer_template<scene_interface>& held_creation_scene()
{
    // A function-local static, created on first use and shared by every sequence.
    static interface_pointer_template<scene_interface> held;
    return held;
}

scene_interface& held_scene_or_414(int32_t line)
{
    scene_interface* scene = held_creation_scene().get();
    // An append or end with no begin run in execute mode before it finds no held scene and raises
    // 414.
    if (scene == nullptr)
        throw zolve_error(414, here, line);
    return *scene;
}

// The shape just made (the first selected) goes from the view's frame in
// display units to millimetres in the world.
void place_in_script_frame(scene_interface& scene)
{
    interface_pointer_template<shape_interface> shape(scene.get_selected_shape_interface(0));
    // The shape placed is whichever sits at selected index 0; with none selected this raises 414.
    if (!shape)
        throw zolve_error(414, here, __LINE__);
    mat4 inverse_view;
    scene.get_inverse_view_matrix(&inverse_view);
    mat4 inverse_world;
    shape->get_inverse_world_matrix(inverse_world);
    // The applied matrix is the product of the unit scaling, the inverse view matrix and the
    // shape's inverse world matrix, in that order. At 10 mm per unit the scaling factor is 10.
    shape->apply_matrix(uniform_scaling_matrix(scene.get_millimetres_per_unit()) * inverse_view * inverse_world);
}

// Closes the creation session the command opened, also when the creation
// fails (the creation's own error travels on).
class creation_bracket {
public:
    // The session opens in the constructor, so constructing the bracket is the begin step.
    explicit creation_bracket(scene_interface& scene) : scene_(scene) { scene_.begin_creating(); }
    creation_bracket(const creation_bracket&) = delete;
    creation_bracket& operator=(const creation_bracket&) = delete;
    ~creation_bracket()
    {
        // open_ is still true only if close was never reached, which in create_bracketed means an
        // exception is unwinding. An error from end_creating is swallowed so it cannot replace the
        // creation's own error.
        if (open_)
            try {
                scene_.end_creating();
            } catch (...) {
            }
    }
    void close()
    {
        // open_ is cleared before end_creating, so if end_creating throws here the destructor does
        // not call it a second time.
        open_ = false;
        scene_.end_creating();
    }

private:
    scene_interface& scene_;
    // True from construction until close; only the destructor reads it.
    bool open_ = true;
};

enum class framing { none, framed };

template <class Make> void create_bracketed(framing frame, Make make)
{
    execute([&](scene_interface& scene) {
        creation_bracket bracket(scene);
        make(scene);
        // Framing happens inside the session and before close, so a failed placement still ends
        // the session through the destructor.
        if (frame == framing::framed)
            place_in_script_frame(scene);
        bracket.close();
    });
}

float millimetres(scene_interface& scene, float length)
{
    // For example, 2 display units at 25.4 mm per unit become 50.8 mm.
    return length * scene.get_millimetres_per_unit();
}

}  // namespace

int32_t& script_line_creation_mode()
{
    // The mode starts at 2. begin_line accepts only 1, which begins creating as the last child,
    // and 2, which uses plain begin_creating.
    static int32_t mode = 2;
    return mode;
}

void release_held_creation_scene()
{
    // end_line and end_held_sequence call this after the session has ended.
    held_creation_scene().release();
}

// ---- Spheres, disks, lights and master surfaces

void script_interface::create_sphere(const char* name, const vec3& centre, float radius, void*)
{
    // Centre and radius go to the scene in display units; the framing step afterwards scales the
    // shape into millimetres.
    create_bracketed(framing::framed, [&](scene_interface& scene) { scene.create_sphere(name, centre, radius); });
    note("create_sphere", {&centre}, nullptr, radius);
}

void script_interface::create_disk(const char* name, const vec3& centre, float radius, int32_t orientation, void*)
{
    create_bracketed(framing::framed,
                     [&](scene_interface& scene) { scene.create_disk(name, centre, radius, orientation); });
    note("create_disk", {&centre}, nullptr, radius, orientation);
}

void script_interface::create_point_light(const char* name, const vec3& position, float intensity, void*)
{
    create_bracketed(framing::framed, [&](scene_interface& scene) {
        // Only the intensity is converted before creation; the position is left to the framing
        // step.
        scene.create_point_light(name, position, millimetres(scene, intensity));
    });
    note("create_point_light", {&position}, nullptr, intensity);
}

// The spotlight's intensity is its reach, from the position to the target.
void script_interface::create_spotlight(const char* name, const vec3& position, const vec3& target, void*)
{
    create_bracketed(framing::framed, [&](scene_interface& scene) {
        // The reach is the distance between the two points. Position (0,0,0) and target (3,4,0)
        // give 5 units, which are then converted to millimetres.
        scene.create_spotlight(name, position, target, millimetres(scene, vec3_length(target - position)));
    });
    note("create_spotlight", {&position, &target});
}

void script_interface::create_master_surface(const char* name, void*)
{
    // The new master surface reports itself through this operation.
    static uint8_t outer_records = 0;
    // When run_reported_once, with its static counter, returns false, the function returns without
    // checking the name or noting.
    if (!run_reported_once(outer_records, [&] {
            create_bracketed(framing::none, [&](scene_interface& scene) { scene.create_master_surface(name); });
        }))
        return;
    // A recorded master surface without a name could not be replayed.
    if ((script_mode & script_mode_record) && name == nullptr)
        throw zolve_error(414, here, __LINE__);
    note("as", {}, name);
}

// ---- The line sequence

bool script_interface::begin_line(const char* name, bool closed, void*)
{
    bool made = false;
    if (script_mode & script_mode_execute) {
        const int32_t mode = script_line_creation_mode();
        // Any other mode raises 414 before a scene is held or a session opened.
        if (mode != 1 && mode != 2)
            throw zolve_error(414, here, __LINE__);
        // The held scene takes the new interface's one reference.
        held_creation_scene().assign(active_scene_interface());
        scene_interface& scene = *held_creation_scene().get();
        if (mode == 1)
            scene.begin_creating_as_last_child();
        else
            scene.begin_creating();
        // The result reports whether the scene returned a line; in record-only mode it stays
        // false.
        made = scene.begin_line(name, closed) != nullptr;
    }
    // Noted in every mode, with closed lines under their own operation name.
    note(closed ? "begin_closed_line" : "begin_line", {}, name);
    return made;
}

bool script_interface::append_control_point(const vec3& position, const vec3* handle_a, const vec3* handle_b,
                                            const vec3* second_handle_a, const vec3* second_handle_b, void*)
{
    if (script_mode & script_mode_execute)
        held_scene_or_414(__LINE__).append_control_point(position, handle_a, handle_b, second_handle_a,
                                                         second_handle_b);
    note("append_control_point", {&position, handle_a, handle_b});
    // Always returns true; a missing held scene throws instead.
    return true;
}

void script_interface::end_line(void*)
{
    if (script_mode & script_mode_execute) {
        scene_interface& scene = held_scene_or_414(__LINE__);
        scene.end_line();
        // Framing comes after end_line and before end_creating, the same order end_held_sequence
        // uses.
        place_in_script_frame(scene);
        scene.end_creating();
        release_held_creation_scene();
    }
    note("end_line");
}

// ---- Parts and joints

void script_interface::create_part(const char* name, void*)
{
    // Parts and the light, path and morph joints are neither framed nor noted here.
    create_bracketed(framing::none, [&](scene_interface& scene) {
        scene.begin_part(name);
        scene.end_part();
    });
}

void script_interface::create_surface_part(const char* name, void*)
{
    create_bracketed(framing::none, [&](scene_interface& scene) {
        scene.begin_surface_part(name);
        scene.end_surface_part();
    });
}

void script_interface::create_rotator_joint(const char* name, const vec3& first, const vec3& second, void*)
{
    create_bracketed(framing::framed, [&](scene_interface& scene) {
        scene.begin_rotator_joint(first, second, name);
        scene.end_rotator_joint();
    });
    note("create_rotator_joint", {&first, &second});
}

void script_interface::create_slider_joint(const char* name, const vec3& first, const vec3& second, void*)
{
    create_bracketed(framing::framed, [&](scene_interface& scene) {
        scene.begin_slider_joint(first, second, name);
        scene.end_slider_joint();
    });
    note("create_slider_joint", {&first, &second});
}

void script_interface::create_scale_joint(const char* name, const vec3& first, const vec3& second, void*)
{
    create_bracketed(framing::framed, [&](scene_interface& scene) {
        scene.begin_scale_joint(first, second, name);
        scene.end_scale_joint();
    });
    note("create_scale_joint", {&first, &second});
}

void script_interface::create_uniscale_joint(const char* name, const vec3& centre, float length, void*)
{
    create_bracketed(framing::framed, [&](scene_interface& scene) {
        // The length is converted to millimetres; the centre is left to the framing step.
        scene.begin_uniscale_joint(centre, millimetres(scene, length), name);
        scene.end_uniscale_joint();
    });
    note("create_uniscale_joint", {&centre}, nullptr, length);
}

void script_interface::create_light_joint(const char* name, void*)
{
    create_bracketed(framing::none, [&](scene_interface& scene) {
        scene.begin_light_joint(name);
        scene.end_light_joint();
    });
}

void script_interface::create_path_joint(const char* name, void*)
{
    create_bracketed(framing::none, [&](scene_interface& scene) {
        scene.begin_path_joint(name);
        scene.end_path_joint();
    });
}

void script_interface::create_morph_joint(const char* name, void*)
{
    create_bracketed(framing::none, [&](scene_interface& scene) {
        scene.begin_morph_joint(name);
        scene.end_morph_joint();
    });
}

void script_interface::create_ball_joint(const char* name, const vec3& centre, float length, void*)
{
    create_bracketed(framing::framed, [&](scene_interface& scene) {
        scene.begin_ball_joint(centre, millimetres(scene, length), name);
        scene.end_ball_joint();
    });
    note("create_ball_joint", {&centre}, nullptr, length);
}

// Not framed: both points go to the scene in millimetres.
void script_interface::create_camera_joint(const char* name, const vec3& first, const vec3& second, void*)
{
    create_bracketed(framing::none, [&](scene_interface& scene) {
        scene.begin_camera_joint(in_millimetres(scene, first), in_millimetres(scene, second), name);
        scene.end_camera_joint();
    });
    note("create_camera_joint", {&first, &second});
}

// ---- The contour and polygon mesh sequences

namespace {

// Begins a sequence on a new held scene inside its creation session.
template <class Begin> bool begin_held_sequence(Begin begin)
{
    if (!(script_mode & script_mode_execute))
        return false;
    // The active scene replaces whatever the holder held. In record-only mode nothing is held and
    // false is returned.
    held_creation_scene().assign(active_scene_interface());
    scene_interface& scene = *held_creation_scene().get();
    scene.begin_creating();
    // The begin lambda's result is returned, and the session stays open for the appends.
    return begin(scene);
}

// Ends the held sequence: the shape goes into the script frame, the
// session closes and the held scene is let go.
template <class End> void end_held_sequence(End end)
{
    if (!(script_mode & script_mode_execute))
        return;
    scene_interface& scene = held_scene_or_414(__LINE__);
    // end runs before framing, so the shape is complete when it is placed.
    end(scene);
    place_in_script_frame(scene);
    scene.end_creating();
    release_held_creation_scene();
}

}  // namespace

bool script_interface::begin_contour(const char* name, void*)
{
    const bool made =
        begin_held_sequence([&](scene_interface& scene) { return scene.begin_contour(name, false) != nullptr; });
    note("begin_contour", {}, name);
    return made;
}

bool script_interface::append_contour_point(const vec3& point, void*)
{
    if (script_mode & script_mode_execute)
        held_scene_or_414(__LINE__).append_contour_point(true, point.x, point.y, point.z);
    note("append_contour_point", {&point});
    return true;
}

bool script_interface::append_contour_off_point(const vec3& point, void*)
{
    if (script_mode & script_mode_execute)
        held_scene_or_414(__LINE__).append_contour_point(false, point.x, point.y, point.z);
    note("append_contour_off_point", {&point});
    return true;
}

void script_interface::end_contour(void*)
{
    end_held_sequence([](scene_interface& scene) { scene.end_contour(); });
    note("end_contour");
}

bool script_interface::begin_polygon_mesh(const char* name, void*)
{
    const bool made =
        begin_held_sequence([&](scene_interface& scene) { return scene.begin_polygon_mesh(name) >= 0; });
    note("begin_polygon_mesh", {}, name);
    return made;
}

// Vertices, edges and faces go through the active figure's scene each time.
void script_interface::add_mesh_vertex(const vec3& position, void*)
{
    // No held-scene check applies here, unlike the contour appends, so a vertex added without
    // begin_polygon_mesh still reaches the active scene.
    execute([&](scene_interface& scene) { scene.add_mesh_vertex(position); });
    note("add_mesh_vertex", {&position});
}

void script_interface::add_mesh_edge(int32_t a, int32_t b, void*)
{
    execute([&](scene_interface& scene) { scene.add_mesh_edge(a, b); });
    note("add_mesh_edge", {}, nullptr, a, b);
}

void script_interface::add_mesh_quad(int32_t a, int32_t b, int32_t c, int32_t d, void*)
{
    execute([&](scene_interface& scene) { scene.add_mesh_quad(a, b, c, d); });
    note("add_mesh_quad", {}, nullptr, a, b);
}

void script_interface::add_mesh_face(int32_t count, const int32_t* indexes, void*)
{
    execute([&](scene_interface& scene) { scene.add_mesh_face(count, indexes); });
    // Only the count is noted, not the indexes.
    note("add_mesh_face", {}, nullptr, count);
}

void script_interface::set_mesh_smoothing_angle(float degrees, void*)
{
    execute([&](scene_interface& scene) { scene.set_mesh_smoothing_angle(degrees); });
    note("set_mesh_smoothing_angle", {}, nullptr, degrees);
}

void script_interface::rebuild_mesh_edges(void*)
{
    execute([](scene_interface& scene) { scene.rebuild_mesh_edges(); });
}

void script_interface::end_polygon_mesh(void*)
{
    end_held_sequence([](scene_interface& scene) { scene.end_polygon_mesh(); });
    // Noted after end_held_sequence, so an end that throws is never noted.
    note("end_polygon_mesh");
}
