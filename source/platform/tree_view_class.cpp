/*
 * Builds a tree of indented rows from three children: a left column of fold triangles, a middle
 * scrolling view that draws the texts, and a right column of detail triangles. add_row appends a
 * row along with one button in each column, so a row's index is also its buttons' index.
 * update_rows gives every row its y, or -1 when folded away, then places the buttons by those
 * values and redraws. A triangle's value_changed stores its row's flag and calls update_rows.
 */
#include "platform/tree_view_class.h"

#include <algorithm>

#include "platform/control_drawing.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/system_colors.h"

namespace {

constexpr int32_t triangle_size = 14;
constexpr uint32_t view_flags = window_scrolls_x | window_scrolls_y | window_scroll_bar_x;  // 56

}  // namespace

tree_view_class::tree_view_class(ktwindow_class* parent) : window_class(0, parent, 0)
{
    set_title("tree_view");
    rows.bulk_growth = 1;
    left_column = new window_class(0, this, 0);
    view = new view_class(this, view_flags);
    right_column = new window_class(0, this, 0);
}

tree_view_class::~tree_view_class() = default;

void tree_view_class::size_changed(int32_t width, int32_t height, int32_t flag)
{
    window_class::size_changed(width, height, flag);
    left_column->move_to_rect({0, 0, triangle_size, height});
    // For a width of 200 the view spans x 14 to 185 and the right column 186 to 200.
    view->move_to_rect({triangle_size, 0, width - 15, height});
    right_column->move_to_rect({width - triangle_size, 0, width, height});
}

void tree_view_class::rows_changed() {}

void tree_view_class::clear_rows()
{
    for (window_class* column : {left_column, right_column})
        while (column->controls.count > 0) {
            // Controls do not leave their window's list when deleted.
            control_class* last = column->controls[column->controls.count - 1];
            column->controls.remove_last();
            delete last;
        }
    rows.clear();
}

void tree_view_class::add_row(const row_record& row)
{
    // The count before the append is the row's index, used as the buttons' id and as their first y
    // until place_triangles moves them. Should set_value report a change, the id is not yet below
    // rows.count, so value_changed ignores it.
    const int32_t index = rows.count;
    auto* left = new left_disclosure_button_class(this, index, index * row_height);
    left->set_value(row.left_open);
    auto* right = new right_disclosure_button_class(this, index, index * row_height);
    right->set_value(row.right_open);
    rows.append(row);
}

void tree_view_class::update_rows()
{
    // layout goes first because place_triangles reads the y values it writes.
    layout();
    place_triangles();
    redraw();
    rows_changed();
}

int32_t tree_view_class::row_at(int32_t y) const
{
    for (int32_t i = 0; i < rows.count; ++i) {
        const row_record& row = rows[i];
        // Folded rows never match, and only the top row_height band counts, not a detail area:
        // with row_height 14, a row at y 28 holds 28 to 41.
        if (row.y >= 0 && y >= row.y && y <= row.y + row_height - 1)
            return i;
    }
    return -1;
}

// Each reached row gets its y and moves y on by its height. A row whose left triangle is closed
// marks all following deeper rows -1 and leaves them unmeasured. Depths 0, 1, 1, 0 with the first
// row closed give y 0, -1, -1, 14.
void tree_view_class::layout()
{
    int32_t y = 0;
    int32_t content_width = 0;
    ktgraphic_context_class context(*view);
    font_scope_class font(context, 0);
    int32_t i = 0;
    while (i < rows.count) {
        row_record& row = rows[i];
        row.y = y;
        y += row.right_open ? open_row_height : row_height;
        int32_t w = context.text_width(row.text.c_str());
        // The width is the text's, at least open_row_text_width for an open detail row, plus depth
        // times indent.
        if (row.right_open)
            w = std::max(w, open_row_text_width);
        w += row.depth * indent;
        content_width = std::max(content_width, w);
        ++i;
        if (!row.left_open)
            for (; i < rows.count && rows[i].depth > row.depth; ++i)
                rows[i].y = -1;
    }
    view->set_content_size(content_width, y);
}

void tree_view_class::place_triangles()
{
    for (int32_t i = 0; i < rows.count && i < left_column->controls.count; ++i) {
        const row_record& row = rows[i];
        control_class* left = left_column->controls[i];
        left->move_to(0, row.y);
        // A fold triangle shows only on a visible row that is directly followed by a deeper one.
        const bool has_children = i + 1 < rows.count && rows[i + 1].depth > row.depth;
        left->set_visible(row.y >= 0 && has_children, false);
    }
    for (int32_t i = 0; i < rows.count && i < right_column->controls.count; ++i) {
        control_class* right = right_column->controls[i];
        right->move_to(0, rows[i].y);
        right->set_visible(rows[i].y >= 0, false);
    }
}

tree_view_class::view_class::view_class(tree_view_class* tree, uint32_t flags)
    : window_class(flags, tree, 0), tree(tree)
{
}

// Draws each visible row's text indented by depth. The first selected row gets a raised frame from
// its own x to the widest right edge of any visible text, so the frame may reach past its own
// text.
void tree_view_class::view_class::draw(ktgraphic_context_class* context, const rectangle& clip)
{
    window_class::draw(context, clip);
    font_scope_class font(*context, 3);
    color_scope_class colour(*context, text_color);
    int32_t widest = 0;
    const row_record* selected = nullptr;
    int32_t selected_x = 0;
    for (const row_record& row : tree->rows) {
        if (row.y < 0)
            continue;
        const int32_t x = row.depth * tree->indent + 1;
        context->draw_text_in_rect(row.text.c_str(), {x, row.y, 10000, row.y + tree->row_height - 1}, 0);
        widest = std::max(widest, x + context->text_width(row.text.c_str()));
        if (row.selected && selected == nullptr) {
            selected = &row;
            selected_x = x;
        }
    }
    if (selected != nullptr)
        draw_3d_frame(context, selected_x, selected->y, widest, selected->y + tree->row_height - 1, true);
}

bool tree_view_class::view_class::mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers,
                                             uint32_t tick, bool double_click)
{
    // The base window's controls take the press first. Otherwise a row hit becomes the only
    // selected row, and the press counts as handled even on a miss.
    if (window_class::mouse_down(button, x, y, modifiers, tick, double_click))
        return true;
    const int32_t hit = tree->row_at(y);
    if (hit >= 0) {
        for (int32_t i = 0; i < tree->rows.count; ++i)
            tree->rows[i].selected = i == hit;
        select_tree_view_item(tree->rows[hit].item);
        redraw();
    }
    return true;
}

void tree_view_class::view_class::scrolled(int32_t x, int32_t y)
{
    window_class::scrolled(x, y);
    // The triangles follow the vertical scroll, since the columns paint their controls shifted up
    // by y.
    for (window_class* column : {tree->left_column, tree->right_column}) {
        column->control_offset_y = y;
        column->redraw();
    }
    tree->scrolled(x, y);
}

tree_view_class::left_disclosure_button_class::left_disclosure_button_class(tree_view_class* tree, int32_t id,
                                                                            int32_t y)
    : disclosure_button_class(tree->left_column, id, 0, y, triangle_size, triangle_size), tree(tree)
{
}

void tree_view_class::left_disclosure_button_class::value_changed(uint32_t)
{
    // Ids outside the rows are ignored; the stored flag drives the next layout.
    if (id >= 0 && id < tree->rows.count) {
        tree->rows[id].left_open = value;
        tree->update_rows();
    }
}

tree_view_class::right_disclosure_button_class::right_disclosure_button_class(tree_view_class* tree, int32_t id,
                                                                              int32_t y)
    : disclosure_button_class(tree->right_column, id, 0, y, triangle_size, triangle_size), tree(tree)
{
}

void tree_view_class::right_disclosure_button_class::value_changed(uint32_t)
{
    if (id >= 0 && id < tree->rows.count) {
        tree->rows[id].right_open = value;
        tree->update_rows();
    }
}
