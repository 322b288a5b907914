#pragma once
// The Image Size dialog (resource 253): the pixel size of the image to render
// and the display scale of the image window, both in the figure's current
// rendering setting; and the rendering interface's picture size, magnify and
// reduce.

#include <cstdint>

#include "compat/dialogs/CDialog.h"
#include "compat/message_map.h"

class figure_class;

class image_size_dialog_class : public CDialog {
public:
    image_size_dialog_class();

    unsigned int height = 0;
    unsigned int width = 0;
    int scale_index = -1;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
};

class ktimage_size_dialog_class : public image_size_dialog_class {
public:
    explicit ktimage_size_dialog_class(figure_class* figure);

    figure_class* figure;
    uint8_t initialized = 0;

protected:
    BOOL OnInitDialog() override;
    void OnScaleChosen();
    void OnPictureSize();
    DECLARE_MESSAGE_MAP()
};

// Display scale (sixteenths of a screen pixel per image pixel) of a list
// index, and back; 414 for a scale that is not a power of two up to 256.
int32_t display_scale_of_index(int32_t index);
int32_t index_of_display_scale(int32_t scale);
// Whether an image of w x h pixels is at least one pixel and its bytes stay
// 32-bit addressable.
bool image_size_addressable(int64_t width, int64_t height);
// The largest width or height of an image shown at the scale: 32000 screen
// pixels, 512015 image pixels at 1/16.
int64_t largest_image_side(int32_t scale);
// Whether w x h may be rendered and shown at the scale: each side shows at
// most 32000 screen pixels, and the image's bytes stay 32-bit addressable.
bool image_size_fits(int64_t width, int64_t height, int32_t scale);

// The Image Size command for the active figure.
void run_image_size_dialog_for_active_figure();
// The rendering interface's operations.
void set_image_size_from_image(figure_class* figure);
void set_magnification(figure_class* figure, int32_t n);
void set_reduction(figure_class* figure, int32_t n);
