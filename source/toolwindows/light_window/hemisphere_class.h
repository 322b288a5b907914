#pragma once
// The distant-light window's two direction hemispheres, the Direction dialog
// and the lighting preview: a light's direction seen through the window's
// view mode (0 Side, 1 Top, 2 Front, 3 Pers relative to the camera).

#include <cstdint>

#include "foundation/point.h"
#include "foundation/rectangle.h"
#include "foundation/rgb.h"
#include "foundation/vec3.h"
#include "platform/control_class.h"
#include "platform/mouse_tracker_class.h"
#include "toolwindows/parameter_dialogs.h"

class figure_class;
class ktoffscreen_class;
struct distant_light_record;

constexpr int32_t front_hemisphere_id = 3;
constexpr int32_t back_hemisphere_id = 4;
constexpr int32_t hemisphere_size = 71;

// A 71 x 71 half of the direction sphere: id 3 the front half, 4 the back.
class hemisphere_class : public control_class {
public:
    hemisphere_class(window_class* window, int32_t id, int32_t x, int32_t y);
    void draw(ktgraphic_context_class* context) override;
    void mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t time) override;
    bool refresh() override;
    // Where a drag keeps counting as inside: grown by 3 pixels on every side.
    rectangle tracking_bounds() const;

    class hemisphere_tracker_class;
};

// Sets the direction at the release (or opens the Direction dialog with Ctrl).
class hemisphere_class::hemisphere_tracker_class : public mouse_tracker_class {
public:
    hemisphere_tracker_class(hemisphere_class* control, point press, const rectangle& tracking_bounds,
                             uint32_t modifiers, uint32_t time);
    void moved(int32_t x, int32_t y) override;
    void finished() override;

    hemisphere_class* control;
    rectangle tracking_bounds;
    uint32_t modifiers;
    uint8_t inside = 1;
    point last;
};

// The pixel offset of a direction inside a hemisphere control in the view
// mode; answers whether it lies on the front half. A mode above 3 is 414.
bool light_point_on_hemisphere(const figure_class& figure, int32_t mode, const vec3& direction, point& out);
// The current light's direction from a pointer position in window pixels
// over the control rectangle: sign +1 for the front control, -1 the back.
void hemisphere_point_to_direction(figure_class* figure, int32_t qx, int32_t qy, const rectangle& control,
                                   int32_t sign);
// The direction a point of a control gives, as hemisphere_point_to_direction
// stores it.
vec3 hemisphere_direction_at(const figure_class& figure, int32_t mode, int32_t qx, int32_t qy,
                             const rectangle& control, int32_t sign);
// The circle, meridian, axes and parallels of a hemisphere control.
void draw_hemisphere_frame(ktgraphic_context_class* context, const rectangle& r);

// The Direction dialog (250), starting in X.
class ktdirection_dialog_class final : public direction_dialog_class {
protected:
    BOOL init_hook() override;
};

// The Direction dialog for the current light of the active figure.
void edit_light_direction();

// The lights the preview is lit with.
struct light_preview_set {
    struct entry {
        vec3 direction;  // in view space
        float directional = 0.0f;
        float ambient = 0.0f;
        rgb color;
    };
    bool highlight = false;
    bool show_all = false;
    int32_t count = 0;
    entry entries[10];
};

// The lights of the figure as the preview sees them in the view mode.
light_preview_set make_light_preview_set(figure_class& figure, int32_t mode, int32_t current, bool highlight,
                                         bool show_all);
// The lit disc into a 74 x 74 picture; pixels outside the circle are left.
void shade_light_preview(const light_preview_set& lights, ktoffscreen_class& picture);
// The preview of the active figure into the light window's image box.
void render_light_preview();
