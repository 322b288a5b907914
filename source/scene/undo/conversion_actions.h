#pragma once
// Undo of the Convert command. Each action keeps the shape as it was before
// the conversion; undo puts it back in the place of the shape the
// conversion made, redo converts it again through the tools' conversion
// routines, which the tools install below at start-up.

#include <cstdint>

#include "foundation/installed_hook_template.h"
#include "foundation/memory_stream_class.h"
#include "scene/shape_specifier.h"
#include "scene/undo/undo_action_class.h"

class figure_class;
class part_class;
class shape_class;

// The conversions redo replays (performing, no state buffer).
inline installed_hook_template<void (*)(shape_class* shape)> convert_shape_to_surface_hook;
inline installed_hook_template<void (*)(shape_class* shape)> convert_mesh_to_polygons_hook;
inline installed_hook_template<void (*)(int32_t lateral, int32_t longitudinal, bool alternate, part_class* part)>
    convert_surface_part_hook;
inline installed_hook_template<void (*)(part_class* part)> convert_part_to_polygon_mesh_hook;

// What the three actions share: the figure, the shape's path and its record
// from before the conversion.
class conversion_action_base : public undo_action_class {
public:
    // Puts the shape back and selects it alone.
    void undo() override;

protected:
    // Made while the shape is still in the tree, before it is converted.
    conversion_action_base(figure_class* figure, shape_class* shape);

    // The shape the conversion left at the path; null when there is none
    // that can be replaced (the root part).
    shape_class* converted_shape() const;
    // Re-reads the record in place of the shape: after the shape's previous
    // sibling, the shape taken out. Gives the re-read shape.
    shape_class* put_back(shape_class* converted);
    // Resolves the path and selects the shape found there alone; null when
    // it leads nowhere.
    shape_class* select_for_redo();

    figure_class* figure_;
    shape_specifier path_;
    memory_stream_class snapshot_;
};

class action_convert_to_surface_class : public conversion_action_base {
public:
    action_convert_to_surface_class(figure_class* figure, shape_class* shape);
    void redo() override;
    void undo() override;
};

class action_convert_to_polygons_class : public conversion_action_base {
public:
    action_convert_to_polygons_class(figure_class* figure, shape_class* shape);
    void redo() override;
};

// The parameters as the command passed them: divisions and the pseudo
// polygons flag of a surface part, all 0 for a plain part.
class action_convert_to_polygonmesh_class : public conversion_action_base {
public:
    action_convert_to_polygonmesh_class(figure_class* figure, part_class* part, intptr_t lateral,
                                        int32_t longitudinal, uint8_t alternate);
    void redo() override;

private:
    intptr_t lateral_;
    int32_t longitudinal_;
    uint8_t alternate_;
};
