#pragma once
// A scrolling list of indented rows: a triangle on the left folds away the
// deeper rows below a row, one on the right opens a tall detail area under
// it for the owner to draw in. A click on a row's text selects its item.

#include <cstdint>
#include <string>

#include "foundation/installed_hook_template.h"
#include "foundation/list_template.h"
#include "platform/bool_button_class.h"
#include "platform/window_class.h"

// The document's selection becomes exactly the item (a shape); the views
// install it.
inline installed_hook_template<void (*)(void* item)> select_tree_view_item;

class tree_view_class : public window_class {
public:
    struct row_record {
        int32_t depth = 0;
        std::string text;
        void* item = nullptr;
        uint8_t left_open = 1;
        uint8_t right_open = 0;
        uint8_t selected = 0;
        int32_t y = 0;  // -1 while folded away
    };
    class view_class;
    class left_disclosure_button_class;
    class right_disclosure_button_class;

    explicit tree_view_class(ktwindow_class* parent);
    ~tree_view_class() override;
    void size_changed(int32_t width, int32_t height, int32_t flag) override;
    // After every update_rows; nothing here.
    virtual void rows_changed();

    void clear_rows();
    void add_row(const row_record& row);
    // Layout, the triangles placed, the whole view redrawn, then rows_changed.
    void update_rows();
    // The row whose band holds the content y, -1 when none.
    int32_t row_at(int32_t y) const;

    list_template<row_record> rows;
    int32_t row_height = 14;
    int32_t open_row_height = 135;
    int32_t open_row_text_width = 86;
    int32_t indent = 10;
    window_class* left_column = nullptr;
    view_class* view = nullptr;
    window_class* right_column = nullptr;

private:
    void layout();
    void place_triangles();
};

class tree_view_class::view_class : public window_class {
public:
    view_class(tree_view_class* tree, uint32_t flags);
    void draw(ktgraphic_context_class* context, const rectangle& clip) override;
    bool mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t tick,
                    bool double_click) override;
    void scrolled(int32_t x, int32_t y) override;
    tree_view_class* tree;
};

class tree_view_class::left_disclosure_button_class : public disclosure_button_class {
public:
    left_disclosure_button_class(tree_view_class* tree, int32_t id, int32_t y);
    void value_changed(uint32_t modifiers) override;
    tree_view_class* tree;
};

class tree_view_class::right_disclosure_button_class : public disclosure_button_class {
public:
    right_disclosure_button_class(tree_view_class* tree, int32_t id, int32_t y);
    void value_changed(uint32_t modifiers) override;
    tree_view_class* tree;
};
