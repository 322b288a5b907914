/*
 * Tests for the shadow-map settings on shapes. Lines and lights store each value and mark their
 * figure modified, while spheres, disks and parts read 0 and ignore the setters. The fixture links
 * a figure to a modified_document for the test's life. The pair_case table couples each setter
 * with its getter and the value it writes, so each kind of shape runs through the same six cases.
 * set_shadow_type is checked on its own, because on a line it marks the figure modified without
 * changing the value read back.
 */
#include "scene/disk_class.h"
#include "scene/document_modified_notice.h"
#include "support/modified_document.h"
#include "scene/figure_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct shadow_settings_test : testing::Test {
    figure_class figure;
    modified_document document;
    shadow_settings_test() { figure.document = &document; }
    // Members are destroyed in reverse order, so the document goes before the figure. The pointer
    // is cleared in the destructor body, which runs first.
    ~shadow_settings_test() override { figure.document = nullptr; }
};

// One pair: set a value, then read it back.
struct pair_case {
    const char* name;
    std::function<void(shape_class&)> set;
    std::function<double(const shape_class&)> get;
    // The getters' results are compared as double. 0.25 and 2.5 are exact in float, so EXPECT_EQ
    // holds without a tolerance.
    double value;
};

const pair_case pairs[] = {
    {"size enabled", [](shape_class& s) { s.set_shadow_map_size_enabled(1); },
     [](const shape_class& s) { return s.get_shadow_map_size_enabled(); }, 1},
    {"size", [](shape_class& s) { s.set_shadow_map_size(1024); },
     [](const shape_class& s) { return s.get_shadow_map_size(); }, 1024},
    {"bias enabled", [](shape_class& s) { s.set_shadow_map_bias_enabled(1); },
     [](const shape_class& s) { return s.get_shadow_map_bias_enabled(); }, 1},
    {"bias", [](shape_class& s) { s.set_shadow_map_bias(0.25f); },
     [](const shape_class& s) { return s.get_shadow_map_bias(); }, 0.25},
    {"blur enabled", [](shape_class& s) { s.set_shadow_map_blur_enabled(1); },
     [](const shape_class& s) { return s.get_shadow_map_blur_enabled(); }, 1},
    {"blur", [](shape_class& s) { s.set_shadow_map_blur(2.5f); },
     [](const shape_class& s) { return s.get_shadow_map_blur(); }, 2.5},
};

TEST_F(shadow_settings_test, lines_and_lights_keep_them_and_mark_the_figure_modified)
{
    for (shape_class* shape : {static_cast<shape_class*>(new line_class(&figure)),
                               static_cast<shape_class*>(new light_class(&figure))}) {
        // Each shape is put into the figure's root part before any of its settings are touched.
        figure.root_part->insert_child(shape, -1);
        for (const pair_case& c : pairs) {
            SCOPED_TRACE(std::string(shape_display_name(shape)) + ": " + c.name);
            // The flag is cleared before each case, so is_modified reflects only that setter. Each
            // getter must still read 0 first, and this holds because every case writes a different
            // setting.
            figure.clear_modified();
            EXPECT_EQ(c.get(*shape), 0);
            c.set(*shape);
            EXPECT_EQ(c.get(*shape), c.value);
            EXPECT_TRUE(figure.is_modified());
        }
    }
}

TEST_F(shadow_settings_test, the_shadow_type_setter_only_marks_the_figure_modified)
{
    auto* line = new line_class(&figure);
    figure.root_part->insert_child(line, -1);
    // The field is written directly with 2, so the setter's call with 1 can be seen to leave it
    // unchanged.
    line->shadows.shadow_type = 2;  // as the document reader or the dialog sets it
    figure.clear_modified();
    line->set_shadow_type(1);
    EXPECT_TRUE(figure.is_modified());
    EXPECT_EQ(line->get_shadow_type(), 2);
}

TEST_F(shadow_settings_test, other_kinds_answer_0_and_ignore_the_setters)
{
    for (shape_class* shape : {static_cast<shape_class*>(new sphere_class(&figure)),
                               static_cast<shape_class*>(new disk_class(&figure)),
                               static_cast<shape_class*>(new part_class(&figure))}) {
        figure.root_part->insert_child(shape, -1);
        // The flag is cleared once per shape, before all six setters and set_shadow_type, so the
        // final check shows that none of them marked the figure.
        figure.clear_modified();
        for (const pair_case& c : pairs) {
            SCOPED_TRACE(std::string(shape_display_name(shape)) + ": " + c.name);
            c.set(*shape);
            EXPECT_EQ(c.get(*shape), 0);
        }
        shape->set_shadow_type(2);
        EXPECT_EQ(shape->get_shadow_type(), 0);
        EXPECT_FALSE(figure.is_modified());
    }
}

}  // namespace
