#pragma once
// A change of the last point of the line the line maker is making.

#include "scene/control_point_class.h"
#include "scene/undo/undo_action_class.h"

class figure_class;

class last_point_action : public undo_action_class {
public:
    last_point_action(figure_class* figure, const control_point_class& old_point,
                      const control_point_class& new_point);
    void redo() override;
    void undo() override;

private:
    void write(const control_point_class& point);

    figure_class* figure_;
    control_point_class old_point_;
    control_point_class new_point_;
};
