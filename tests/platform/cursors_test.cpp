// The program's twenty cursors.

#include "platform/cursors.h"

#include <gtest/gtest.h>

#include "compat/cursors.h"
#include "resources/picture_resources.h"

namespace {

TEST(cursors, every_cursor_is_loaded_and_the_program_s_own_are_pictures)
{
    // Fills every cursor holder before the table below reads them.
    load_cursors();
    struct row {
        HCURSOR cursor;
        int id;
    };
    for (row r : {row{cursor_107, 107}, row{cursor_108, 108}, row{cursor_109, 109}, row{cursor_110, 110},
                  row{arrow_cursor, 32512}, row{colour_elsewhere_cursor, 119}, row{colour_target_cursor, 105},
                  row{cross_cursor, 32515}, row{point_cursor_112, 112}, row{point_cursor_113, 113},
                  row{pick_cursor_114, 114}, row{pick_cursor_115, 115}, row{scroll_cursor, 104},
                  row{size_we_cursor, 32644}, row{size_ns_cursor, 32645}, row{size_all_cursor, 32646},
                  row{zoom_in_cursor, 116}, row{zoom_out_cursor, 117}, row{cursor_118, 118}, row{wait_cursor, 32514}}) {
        SCOPED_TRACE(r.id);
        ASSERT_NE(r.cursor, nullptr);
        EXPECT_EQ(cursor_id(r.cursor), r.id);
        // Ids under 1000 are taken as the program's own and must also exist as cursor picture
        // resources; the others are checked by id alone.
        if (r.id < 1000) {
            EXPECT_NE(find_picture_resource(picture_resource::kind_cursor, static_cast<uint16_t>(r.id)), nullptr);
        }
    }
    // Loading again replaces each with the same cursor.
    load_cursors();
    // A second load keeps each holder at the same id rather than leaving it empty.
    EXPECT_EQ(cursor_id(scroll_cursor), 104);
}

}  // namespace

TEST(cursors, deleting_empties_every_holder_and_loading_fills_them_again)
{
    // Loading first gives the delete real cursors to free.
    load_cursors();
    delete_cursors();
    for (HCURSOR cursor : {cursor_107, arrow_cursor, colour_target_cursor, point_cursor_112, pick_cursor_115,
                           size_all_cursor, zoom_out_cursor, cursor_118, wait_cursor})
        EXPECT_EQ(cursor, nullptr);
    delete_cursors();  // nothing left to delete
    load_cursors();
    EXPECT_NE(wait_cursor, nullptr);
    EXPECT_NE(pick_cursor_114, nullptr);
}
