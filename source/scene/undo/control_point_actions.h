#pragma once
// Undo of edits of the points of existing shapes: drags of selected points,
// deleting them, the memory commands, whole surfaces, switching a surface's
// direction and reversing a line.

#include <cstdint>

#include "foundation/memory_stream_class.h"
#include "scene/control_point_list.h"
#include "scene/shape_specifier.h"
#include "scene/shape_specifier_list.h"
#include "scene/undo/control_point_data.h"
#include "scene/undo/undo_action_class.h"

#include <vector>

class figure_class;
class line_class;
class part_class;
class shape_class;
class shape_list;

// The selected points of the shapes, kept before and after as their point streams.
class action_modify_control_points_class : public undo_action_class {
public:
    // before holds what save_points (selected only) wrote for each shape before the change.
    action_modify_control_points_class(figure_class* figure, const shape_list& shapes, memory_stream_class before,
                                       bool flag);
    void redo() override { load(after_); }
    void undo() override { load(before_); }

private:
    void load(memory_stream_class& stream);

    figure_class* figure_;
    memory_stream_class before_;
    memory_stream_class after_;
    shape_specifier_list shapes_;
    uint8_t flag_;
};

// The selected points of the selected shapes deleted.
class action_delete_active_control_points_class : public undo_action_class {
public:
    // Made before the deletion.
    explicit action_delete_active_control_points_class(figure_class* figure);
    void redo() override;
    void undo() override;

private:
    figure_class* figure_;
    memory_stream_class points_;
    shape_specifier_list selection_;
    // The streams keep no selection: without the flags a redo would delete nothing.
    std::vector<list_template<uint8_t>> point_selections_;
};

// Points appended to a line.
class action_append_control_points_class : public undo_action_class {
public:
    action_append_control_points_class(line_class* line, const control_point_list& appended);
    void redo() override;
    void undo() override;

private:
    shape_specifier path_;
    control_point_list appended_;
};

// The data of every point of a line, or of one point, or of every point of
// every line of a surface part, exchanged for what it was.
class action_replace_control_points_class : public undo_action_class {
public:
    // One line (index -1: every point, else that point) or a surface part's
    // lines; old is the data before the change, in point order.
    action_replace_control_points_class(figure_class* figure, shape_class* shape, int32_t index,
                                        control_point_data_list old);
    void redo() override { write(new_); }
    void undo() override { write(old_); }

private:
    void write(const control_point_data_list& data);

    figure_class* figure_;
    shape_specifier_list selection_;
    shape_specifier path_;
    int32_t index_;
    control_point_data_list old_;
    control_point_data_list new_;
};

// A surface part's lines transposed (the switch-direction command).
class action_switch_surface_class : public undo_action_class {
public:
    // Made before the switch.
    action_switch_surface_class(figure_class* figure, part_class* part);
    void redo() override;
    void undo() override;

private:
    figure_class* figure_;
    shape_specifier path_;
    std::vector<control_point_list> lines_;
    uint8_t surface_closed_;
};

// A shape's points reversed; undo and redo both reverse them.
class action_reverse_points_class : public undo_action_class {
public:
    action_reverse_points_class(figure_class* figure, shape_class* shape);
    void redo() override { reverse(); }
    void undo() override { reverse(); }

private:
    void reverse();

    figure_class* figure_;
    shape_specifier path_;
};
