#pragma once
// The Animation Settings dialog (246): how frame numbers show, the frame
// counts, the range to render, the frame rate and the object-movie options;
// and the two joint-reset commands of the scene browser.

#include <cstdint>
#include <string>

#include "compat/dialogs/CDialog.h"
#include "compat/message_map.h"

class figure_class;
class part_class;
class shape_list;
struct animation_settings_record;

class animation_dialog_class : public CDialog {
public:
    explicit animation_dialog_class(CWnd* parent = nullptr);

    // In the order of the data exchange.
    std::string from_text;
    std::string to_text;
    int32_t frame_rate = 30;
    int32_t sequence = 0;
    std::string total_text;
    int32_t auto_scaling = 0;
    int32_t object = 0;
    uint32_t rows = 0;
    std::string trailing_text;
    std::string leading_text;
    int32_t drop_frame = 0;
    int32_t interlace = 0;
    float step = 1.0f;

    virtual void on_object_clicked() = 0;
    virtual void on_format_changed() = 0;
    virtual void on_edit_changed(int32_t id) = 0;
    virtual void initialize();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;

private:
    void object_clicked() { on_object_clicked(); }
    void format_changed() { on_format_changed(); }
    void rate_changed() { on_edit_changed(1172); }
    DECLARE_MESSAGE_MAP()
};

class ktanimation_dialog_class_ : public animation_dialog_class {
public:
    using animation_dialog_class::animation_dialog_class;
};

class ktanimation_dialog_class : public ktanimation_dialog_class_ {
public:
    using ktanimation_dialog_class_::ktanimation_dialog_class_;
    void on_object_clicked() override;
    void on_format_changed() override;
    void on_edit_changed(int32_t id) override;
    void initialize() override;

    // The five frame texts converted from one display to another.
    void convert_frame_texts(int32_t old_display, int32_t old_rate, bool old_drop, int32_t new_display,
                             int32_t new_rate, bool new_drop);

private:
    bool initialised_ = false;
};

// True when the user pressed OK; the settings are then stored, the figure
// marked modified and, with Auto Scaling, the key times rescaled.
bool run_animation_settings_dialog(figure_class* figure);

// Scene-browser commands 32939 and 32940: the selected jointed parts, or
// every jointed part within the selection, back to their saved states in one
// undo step. Nothing without a figure or in sequence mode.
void reset_selected_joints();
void reset_joints_in_selection();
// The part when it has a joint, then its children's jointed parts, recursively.
void collect_joint_parts(shape_list& list, part_class* part);
