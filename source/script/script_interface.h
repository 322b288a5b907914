#pragma once
// The command interface that scripts drive and that the user interface reports
// every edit to. Only the recording side that the scene model calls lives here
// so far; the command operations over the host interfaces come with the rest of
// the script subsystem.

#include <cstdint>

#include "foundation/vec3.h"

class figure_class;
class shape_class;

// The mode word: bit 0 execute, bit 1 record.
enum : int32_t {
    script_mode_execute = 1,
    script_mode_record = 2,
};
extern int32_t script_mode;

// Sets the mode word for a call and puts the previous value back on every exit path.
class script_mode_scope {
public:
    explicit script_mode_scope(int32_t mode) noexcept : saved_(script_mode) { script_mode = mode; }
    ~script_mode_scope() { script_mode = saved_; }
    script_mode_scope(const script_mode_scope&) = delete;
    script_mode_scope& operator=(const script_mode_scope&) = delete;

private:
    int32_t saved_;
};

// One recorded call as the recorder sees it.
struct script_record {
    const char* operation;     // the command's name
    const shape_class* shape;  // the shape the command acts on, or null
    const shape_class* other;  // a second shape (the new one of a tree walk), or null
    double value;              // the command's number, 0 when it has none
    int32_t mode;              // the mode word during the call
    const char* text = nullptr;  // a name the command carries, or null
    vec3 points[3] = {};         // the command's vectors (line point: anchor, in, out handle)
    uint8_t point_count = 0;
    uint8_t missing_points = 0;  // bit n: point n was not given (a null handle)
    int32_t index = 0;           // the command's whole number (an axis index), 0 when it has none
};

// Where recorded calls go; null records nothing (the recorder is not running).
using script_recorder_function = void (*)(const script_record& record);

class script_interface {
public:
    // A change of the single selected shape, recorded as navigation.
    // Only meaningful while recording: raises 414 in execute mode.
    void record_tree_walk(const shape_class* old_shape, const shape_class* new_shape);

    // The joint slider's edits of a joint part.
    void record_joint_value(const shape_class* part, float value);
    void record_joint_minimum(const shape_class* part, float value);
    void record_joint_maximum(const shape_class* part, float value);

    // The hiding commands (138 to 141) and the sweeps (65 to 67) act in
    // execute mode only; recording, they return at once with true.
    bool hide_selection();
    bool hide_unselected();
    bool show_selection();
    bool show_all();
    bool extrude_selection(const vec3& vector);
    bool revolve_selection(const vec3& axis_start, const vec3& axis_end);
    bool clear_sweep_selection();
    // A line (36 to 38): recording, nothing further happens.
    void begin_line(const char* name, bool closed);
    void add_line_point(const vec3& anchor, const vec3* in_handle, const vec3* out_handle);
    void end_line();
    // Shapes made by the creation tools, in display units.
    void create_sphere(const vec3& centre, float radius);
    void create_disk(const vec3& centre, float radius, int32_t axis);
    void create_point_light(const vec3& position, float intensity);
    void create_spotlight(const vec3& position, const vec3& target);
    void create_rotator(const vec3& first, const vec3& second);
    void create_slider(const vec3& first, const vec3& second);
    void create_scale_joint(const vec3& first, const vec3& second);
    void create_uniscale_joint(const vec3& first, float radius);
    void create_ball_joint(const vec3& first, float radius);
    void create_camera(const vec3& eye, const vec3& target);
    // The Part menu's parts made at once.
    void make_part();
    void make_curved_surface();
    void make_light();
    void make_path();
    void make_morph();
    // Modify > Bevel Edge and Round Edge, by the radius in display units.
    void bevel_edge(float radius);
    void bevel_edge_round(float radius);
    // A master surface (35): recording a null name raises 414.
    void create_master_surface(const char* name);

    // Convert: with divisions (lateral, longitudinal) those of a surface part,
    // recorded as the first point; the pseudo-polygons flag as the index.
    void convert(const int32_t* divisions, bool alternate);

    // Any other recorded edit, by the command's name.
    void record(const char* operation, const shape_class* shape = nullptr, const shape_class* other = nullptr,
                double value = 0.0, const char* text = nullptr);
    // A recorded command with a point (null: none given).
    void record_point(const char* operation, const shape_class* shape, const vec3* point, double value);
    // A Move or Copy drag's numbers in display units: the pivot, then the
    // one vector the command gives (scale, angles in degrees or translation);
    // null where the command gives none.
    void record_transformation(int32_t command, const vec3* pivot, const vec3* scale, const vec3* angles,
                               const vec3* translation);
    // The files of one setting saved and loaded through the tool windows, by
    // their path. Recording keeps the path; execute mode does nothing yet.
    void save_surface_file(const char* path);
    void load_surface_file(const char* path);
    void save_camera_file(const char* path);
    void load_camera_file(const char* path);
    void save_background_file(const char* path);
    void load_background_file(const char* path);
    void save_distant_light_file(const char* path);
    void load_distant_light_file(const char* path);
    void save_correction_file(const char* path);
    void load_correction_file(const char* path);
    void save_pose_file(const char* path);
    void load_pose_file(const char* path);
    // The scene's file imports and the pose export, by path, likewise.
    void import_shapes(const char* path);
    void import_dxf(const char* path);
    void import_pose(const char* path);
    void import_text(const char* path);
    void export_pose(const char* path);
    void export_shapes(const char* path);
    void export_text(const char* path);
    void import_epsf(const char* path);
    // The document commands; an empty path asks for the file. Execute mode
    // does nothing yet.
    void new_document();
    void open_document(const char* path);
    void save_document();
    void save_document_as(const char* path);

    script_recorder_function recorder = nullptr;
};

// The single global command-interface object.
script_interface& global_script_interface();

// Records the figure's 3-D cursor (display units) and then the operation,
// with the mode word at record for the two: a replayed copy, cut, paste or
// clear acts where this one did.
void record_at_cursor(const figure_class* figure, const char* operation);

// Called by the inverse-kinematics drag while the record bit is set; records nothing.
void script_record_hook(int32_t key, float value);
