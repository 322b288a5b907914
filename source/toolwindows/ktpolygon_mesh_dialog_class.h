#pragma once
// The behaviour side of the Polygon Mesh dialog: the round box and the
// slider follow each other, the slider showing the round amount in hundredths.

#include <cstdint>

#include "geometry/polygon_mesh_dialog_class.h"

class ktpolygon_mesh_dialog_class : public polygon_mesh_dialog_class {
public:
    explicit ktpolygon_mesh_dialog_class(CWnd* parent = nullptr) : polygon_mesh_dialog_class(parent) {}

    void init_controls() override;
    void on_slider_changed(int id, int position) override;
    void on_round_text_changed() override;

private:
    void set_slider_from_round();
    uint8_t updating_ = 0;  // while the handlers set the controls themselves
};
