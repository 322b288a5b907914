/*
 * Implements the command object's lifetime, its mode word and the record side of its table. Every
 * record routine returns at once unless the calling thread's mode word has the record bit.
 * Otherwise it fills a script_record and passes it to script_record_hook, which hands it to the
 * static recorder when one is set. The global object lives in a function-local holder, filled on
 * first use either by the start-up from the root's factory or by global_script_interface itself.
 * First/next enumerations copy their collection into a per-object list at the first call and step
 * through that copy afterwards.
 */
#include "script/script_interface.h"

#include <cstring>
#include <initializer_list>
#include <vector>

#include "foundation/errors.h"
#include "foundation/file_path_class.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/root_host_interface.h"
#include "interfaces/scene_interface.h"
#include "interfaces/shape_interface.h"
#include "interfaces/zolve_interface.h"
#include "scene/figure_class.h"
#include "scene/pane_transforms.h"
#include "script/script_interface_execution.h"
#include "script/script_record.h"

// Each thread starts with execute only, so code that has never set the word runs commands without
// reporting them.
thread_local int32_t script_mode = script_mode_execute;
// Null by default, and then script_record_hook drops every record.
script_recorder_function script_interface::recorder = nullptr;

namespace {

// Built on the first call rather than at static initialisation, so callers from other translation
// units' static objects still find it constructed.
interface_pointer_template<script_interface>& global_holder()
{
    static interface_pointer_template<script_interface> holder;
    return holder;
}

}  // namespace

// Creates the root host interface when none exists yet, then returns it by reference.
zolve_interface& script_root()
{
    if (root_host_interface() == nullptr)
        make_root_host_interface();
    return *root_host_interface();
}

// Raises 414 instead of returning null when the root has no scene, so callers can dereference the
// result.
scene_interface* active_scene_interface()
{
    scene_interface* scene = script_root().get_scene_interface();
    if (scene == nullptr)
        throw zolve_error(414, "source/scriptinterface", __LINE__);
    return scene;
}

// Returns at once unless the record bit is set. Each listed point takes the next slot; a null one
// leaves its slot as constructed and sets that slot's bit in missing_points. Example: points {&a,
// nullptr, &c} give point_count 3, slots 0 and 2 filled, and missing_points 2 (binary 010).
void note(const char* operation, std::initializer_list<const vec3*> points, const char* text, double value,
          int32_t index)
{
    if (!(script_mode & script_mode_record))
        return;
    script_record record{operation, nullptr, nullptr, value, script_mode};
    record.text = text;
    record.index = index;
    for (const vec3* p : points) {
        if (p != nullptr)
            record.points[record.point_count] = *p;
        else
            record.missing_points |= static_cast<uint8_t>(1u << record.point_count);
        ++record.point_count;
    }
    script_record_hook(record);
}

void script_record_hook(const script_record& record)
{
    if (script_interface::recorder != nullptr)
        script_interface::recorder(record);
}

script_interface::script_interface() = default;

// Frees the snapshot arrays of all three enumeration lists; delete[] on a null pointer does
// nothing, so lists never started need no check.
script_interface::~script_interface()
{
    for (enumeration_list& list : lists_)
        delete[] list.items;
}

// Runs the destructor, then frees the storage only when bit 0 of flags is set. Either way, the
// returned pointer points at a destroyed object.
script_interface* script_interface::destroy(int32_t flags)
{
    this->~script_interface();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

// Reports 940 at the line the caller passes, which for the macro-made positions is the line of
// each SCRIPT_RESERVED use.
void script_interface::reserved_position(int32_t line)
{
    throw zolve_error(940, "source/scriptinterface", line);
}

// The reference taken by AddRef belongs to the caller.
script_interface* make_script_interface()
{
    auto* made = new script_interface;
    made->AddRef();
    return made;
}

script_interface& global_script_interface()
{
    interface_pointer_template<script_interface>& holder = global_holder();
    // Falls back to a plain object when make_global_script_interface has not filled the holder
    // first; once the holder is filled, it is never replaced here.
    if (!holder)
        holder.assign(make_script_interface());
    return *holder.get();
}

void make_global_script_interface()
{
    interface_pointer_template<script_interface>& holder = global_holder();
    // Leaves an existing object in place, so calling this after global_script_interface has
    // already made one keeps that one.
    if (!holder)
        holder.assign(script_root().new_script_interface());
}

// Mode and build number

void script_interface::set_script_mode(int32_t mode, void*)
{
    // Changes only the calling thread's word; the reserved argument is ignored.
    script_mode = mode;
}

int32_t script_interface::get_build_number(void*)
{
    return script_root().get_build_number();
}

// Enumerators

template <class Fill> intptr_t script_interface::first_of(enumeration_list& list, Fill fill, intptr_t empty)
{
    // The first call of fill, with null, only counts; this count sizes the list even if the
    // collection changes before the second call.
    const int32_t count = fill(nullptr);
    // The previous snapshot is dropped and the list emptied before allocating, so a throwing
    // allocation leaves an empty list and no dangling pointer.
    delete[] list.items;
    list.items = nullptr;
    list.count = 0;
    list.index = 0;
    if (count > 0) {
        list.items = new intptr_t[count]();
        // count is stored before the second fill because the index fillers size their temporary
        // buffers from lists_[n].count.
        list.count = count;
        fill(list.items);
    }
    // index starts at 1 because item 0 is returned here. Example: items {a, b, c} return a now,
    // then b and c from next_of, then empty. A count of 0 returns empty at once.
    list.index = 1;
    return list.count > 0 ? list.items[0] : empty;
}

intptr_t script_interface::next_of(enumeration_list& list, intptr_t empty)
{
    // Once the list is used up, or was never started, every call returns empty.
    if (list.index >= list.count)
        return empty;
    return list.items[list.index++];
}

int32_t script_interface::get_selected_shapes(shape_class** shapes, void*)
{
    return on_active_scene([&](scene_interface& scene) {
        const int32_t count = scene.get_selection_count();
        // With null, only the count is returned. Otherwise the caller's array must have room for
        // the count, and a selected entry without a shape interface is stored as null.
        for (int32_t i = 0; shapes != nullptr && i < count; ++i) {
            interface_pointer_template<shape_interface> shape(scene.get_selected_shape_interface(i));
            shapes[i] = shape ? shape->get_object() : nullptr;
        }
        return count;
    });
}

shape_class* script_interface::first_selected_shape(void*)
{
    // The shape pointers travel through the list as intptr_t and are cast back here; 0 ends the
    // enumeration.
    return reinterpret_cast<shape_class*>(first_of(
        lists_[0], [this](intptr_t* items) { return get_selected_shapes(reinterpret_cast<shape_class**>(items)); },
        0));
}

shape_class* script_interface::next_selected_shape(void*)
{
    return reinterpret_cast<shape_class*>(next_of(lists_[0], 0));
}

int32_t script_interface::get_selected_shape_indexes(int32_t* indexes, void*)
{
    return on_active_scene([&](scene_interface& scene) {
        const int32_t count = scene.get_selection_count();
        // A selected entry without a shape interface gives -1.
        for (int32_t i = 0; indexes != nullptr && i < count; ++i) {
            interface_pointer_template<shape_interface> shape(scene.get_selected_shape_interface(i));
            indexes[i] = shape ? shape->tree_index() : -1;
        }
        return count;
    });
}

int32_t script_interface::first_selected_shape_index(void*)
{
    return static_cast<int32_t>(first_of(
        lists_[1],
        [this](intptr_t* items) {
            if (items == nullptr)
                return get_selected_shape_indexes(nullptr);
            // get_selected_shape_indexes writes int32_t, so the values pass through a buffer of
            // the count set by first_of and are widened into items.
            std::vector<int32_t> indexes(static_cast<size_t>(lists_[1].count));
            const int32_t count = get_selected_shape_indexes(indexes.data());
            for (int32_t i = 0; i < lists_[1].count; ++i)
                items[i] = indexes[static_cast<size_t>(i)];
            return count;
        },
        -1));
}

int32_t script_interface::next_selected_shape_index(void*)
{
    return static_cast<int32_t>(next_of(lists_[1], -1));
}

int32_t script_interface::get_first_selected_point(void*)
{
    return static_cast<int32_t>(first_of(
        lists_[2],
        [this](intptr_t* items) {
            if (items == nullptr)
                return get_selected_point_indices(nullptr);
            // Same two-pass protocol over get_selected_point_indices, which must return the count
            // when given null.
            std::vector<int32_t> indexes(static_cast<size_t>(lists_[2].count));
            const int32_t count = get_selected_point_indices(indexes.data());
            for (int32_t i = 0; i < lists_[2].count; ++i)
                items[i] = indexes[static_cast<size_t>(i)];
            return count;
        },
        -1));
}

int32_t script_interface::get_next_selected_point(void*)
{
    return static_cast<int32_t>(next_of(lists_[2], -1));
}

// Positions whose behaviour is fixed

void script_interface::inert_137(void*) {}
// These fixed positions ignore their arguments: setters do nothing, and getters return 0, 0.0 or
// false.
void script_interface::inert_193(int32_t, void*) {}
int32_t script_interface::inert_194(void*)
{
    return 0;
}
bool script_interface::inert_325(void*)
{
    return false;
}
void script_interface::inert_370(int32_t, void*) {}
bool script_interface::inert_371(void*)
{
    return false;
}
void script_interface::inert_374(int32_t, void*) {}
float script_interface::inert_375(void*)
{
    return 0.0f;
}
void script_interface::inert_376(int32_t, void*) {}
float script_interface::inert_377(void*)
{
    return 0.0f;
}
void script_interface::inert_388(int32_t, void*) {}
bool script_interface::inert_389(void*)
{
    return false;
}
bool script_interface::inert_770(void*)
{
    return false;
}
// A plain integer, not an error object: a catch ladder reports it as a general error.
void script_interface::inert_632(void*)
{
    throw 0;
}
void script_interface::inert_633(void*)
{
    throw 0;
}

// Reserved positions: 940 in every mode.
#define SCRIPT_RESERVED(n)                       \
    void script_interface::reserved_##n(void*)   \
    {                                            \
        reserved_position(__LINE__);             \
    }

// These four give no location.
void script_interface::reserved_783(void*)
{
    throw zolve_error(940);
}
void script_interface::reserved_784(void*)
{
    throw zolve_error(940);
}
void script_interface::reserved_785(void*)
{
    throw zolve_error(940);
}
void script_interface::reserved_786(void*)
{
    throw zolve_error(940);
}

// __LINE__ in the macro body expands to the line of each use, so each reserved position reports
// its own line.
SCRIPT_RESERVED(876)
SCRIPT_RESERVED(877)
SCRIPT_RESERVED(878)
SCRIPT_RESERVED(879)
SCRIPT_RESERVED(880)
SCRIPT_RESERVED(881)
SCRIPT_RESERVED(882)
SCRIPT_RESERVED(883)
SCRIPT_RESERVED(884)
SCRIPT_RESERVED(885)
SCRIPT_RESERVED(886)
SCRIPT_RESERVED(887)
SCRIPT_RESERVED(888)
SCRIPT_RESERVED(889)
SCRIPT_RESERVED(890)
SCRIPT_RESERVED(891)
SCRIPT_RESERVED(892)
SCRIPT_RESERVED(893)
SCRIPT_RESERVED(894)
SCRIPT_RESERVED(895)
SCRIPT_RESERVED(896)
SCRIPT_RESERVED(897)
SCRIPT_RESERVED(898)
SCRIPT_RESERVED(899)
SCRIPT_RESERVED(900)
SCRIPT_RESERVED(901)
SCRIPT_RESERVED(902)
SCRIPT_RESERVED(903)
SCRIPT_RESERVED(904)

// Record-mode routines outside the table

void record_at_cursor(const figure_class* figure, const char* operation)
{
    // The cursor is recorded first, scaled by the factor of the figure's first display unit, so
    // replay moves the cursor before the operation runs.
    script_mode_scope scope(script_mode_record);
    const vec3 cursor = figure->cursor.position.scaled(display_unit_factor(figure->settings.units[0].unit));
    global_script_interface().record_point("move_cursor", nullptr, &cursor, 0.0);
    global_script_interface().record(operation);
}

void script_interface::record(const char* operation, const shape_class* shape, const shape_class* other,
                              double value, const char* text)
{
    // Nothing is built in execute-only mode; the record carries the current mode word with it.
    if (!(script_mode & script_mode_record))
        return;
    script_record record{operation, shape, other, value, script_mode};
    record.text = text;
    script_record_hook(record);
}

void script_interface::record_point(const char* operation, const shape_class* shape, const vec3* point,
                                    double value)
{
    if (!(script_mode & script_mode_record))
        return;
    script_record record{operation, shape, nullptr, value, script_mode};
    // Without a point, the record keeps point_count 0.
    if (point) {
        record.points[0] = *point;
        record.point_count = 1;
    }
    script_record_hook(record);
}

void script_interface::record_matrix(const char* operation, const shape_class* shape, const float (&matrix)[4][4])
{
    if (!(script_mode & script_mode_record))
        return;
    script_record record{operation, shape, nullptr, 0.0, script_mode};
    // All sixteen entries are copied row by row.
    record.has_matrix = 1;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            record.matrix[row][column] = matrix[row][column];
    script_record_hook(record);
}

void script_interface::convert(const int32_t* divisions, bool alternate)
{
    if (!(script_mode & script_mode_record))
        return;
    script_record record{"convert", nullptr, nullptr, 0.0, script_mode};
    // Example: divisions {8, 4} give first point (8, 4, 0); alternate true gives index 1.
    record.index = alternate ? 1 : 0;
    if (divisions) {
        record.points[0] = vec3(static_cast<float>(divisions[0]), static_cast<float>(divisions[1]), 0.0f);
        record.point_count = 1;
    }
    script_record_hook(record);
}

void script_interface::record_transformation(int32_t command, const vec3* pivot, const vec3* scale,
                                             const vec3* angles, const vec3* translation)
{
    if (!(script_mode & script_mode_record))
        return;
    script_record record{"transformation", nullptr, nullptr, 0.0, script_mode};
    record.index = command;
    // Both slots always count; a missing one is flagged in missing_points by value 1 for the pivot
    // or value 2 for the vector.
    record.point_count = 2;
    if (pivot)
        record.points[0] = *pivot;
    else
        record.missing_points |= 1;
    // Only one vector is kept, chosen in the order scale, angles, translation: with scale null and
    // both angles and translation given, the angles are recorded.
    const vec3* vector = scale ? scale : angles ? angles : translation;
    if (vector)
        record.points[1] = *vector;
    else
        record.missing_points |= 2;
    script_record_hook(record);
}

void script_interface::record_joint_value(const shape_class* part, float value)
{
    // The float value is widened to the record's double.
    record("joint_value", part, nullptr, value);
}

void script_interface::record_joint_minimum(const shape_class* part, float value)
{
    record("joint_minimum", part, nullptr, value);
}

void script_interface::record_joint_maximum(const shape_class* part, float value)
{
    record("joint_maximum", part, nullptr, value);
}

void script_interface::make_part()
{
    // Only the operation name is passed to note, with no shape.
    note("make_part");
}

void script_interface::make_curved_surface()
{
    note("make_curved_surface");
}

void script_interface::make_light()
{
    note("make_light");
}

void script_interface::make_path()
{
    note("make_path");
}

void script_interface::make_morph()
{
    note("make_morph");
}

void script_interface::save_surface_file(const char* path)
{
    // The path travels as the record's text; every file routine below follows the same form.
    record("save_surface_file", nullptr, nullptr, 0.0, path);
}

void script_interface::load_surface_file(const char* path)
{
    record("load_surface_file", nullptr, nullptr, 0.0, path);
}

void script_interface::save_camera_file(const char* path)
{
    record("save_camera_file", nullptr, nullptr, 0.0, path);
}

void script_interface::load_camera_file(const char* path)
{
    record("load_camera_file", nullptr, nullptr, 0.0, path);
}

void script_interface::save_background_file(const char* path)
{
    record("save_background_file", nullptr, nullptr, 0.0, path);
}

void script_interface::load_background_file(const char* path)
{
    record("load_background_file", nullptr, nullptr, 0.0, path);
}

void script_interface::save_distant_light_file(const char* path)
{
    record("save_distant_light_file", nullptr, nullptr, 0.0, path);
}

void script_interface::load_distant_light_file(const char* path)
{
    record("load_distant_light_file", nullptr, nullptr, 0.0, path);
}

void script_interface::save_correction_file(const char* path)
{
    record("save_correction_file", nullptr, nullptr, 0.0, path);
}

void script_interface::load_correction_file(const char* path)
{
    record("load_correction_file", nullptr, nullptr, 0.0, path);
}

void script_interface::save_pose_file(const char* path)
{
    record("save_pose_file", nullptr, nullptr, 0.0, path);
}

void script_interface::load_pose_file(const char* path)
{
    record("load_pose_file", nullptr, nullptr, 0.0, path);
}
