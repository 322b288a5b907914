#pragma once
// The command interface that scripts drive and that the user interface reports
// every edit to. Only the recording side that the scene model calls lives here
// so far; the command operations over the host interfaces come with the rest of
// the script subsystem.

#include <cstdint>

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

    // Any other recorded edit, by the command's name.
    void record(const char* operation, const shape_class* shape = nullptr, const shape_class* other = nullptr,
                double value = 0.0);

    script_recorder_function recorder = nullptr;
};

// The single global command-interface object.
script_interface& global_script_interface();

// Called by the inverse-kinematics drag while the record bit is set; records nothing.
void script_record_hook(int32_t key, float value);
