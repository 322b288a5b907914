// Movie frames of a surface's layers and the question about missing movies.

#include "scene/reload_surface_movie_frames.h"

#include "foundation/errors.h"
#include "platform/offscreen_class.h"
#include "scene/figure_class.h"
#include "scene/file_reference_notice.h"
#include "scene/mapping_class.h"
#include "scene/sphere_class.h"
#include "scene/surface_window_notice.h"
#include "scene/texture_class.h"
#include "support/part_tree.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// A movie whose file is missing until it is browsed for.
struct test_movie : movie_source {
    // While false, every frame load fails; browse sets it.
    bool found = false;
    // Makes the next browse throw abort_error once, then clears itself so that the following
    // browse succeeds.
    bool cancel_browse = false;
    std::vector<int32_t> frames;
    // Throws filereference_error naming clip.avi until the movie is found; after that it logs each
    // frame number asked for.
    void load_frame(offscreen_class&, int32_t frame) override
    {
        if (!found)
            throw filereference_error("clip.avi");
        frames.push_back(frame);
    }
    void browse() override
    {
        if (cancel_browse) {
            cancel_browse = false;
            throw abort_error();
        }
        found = true;
    }
};

// answer logs each question as path and shape name, then pops the next queued reply; an empty
// queue replies file_reference_ignore.
std::deque<int32_t> answers;
std::vector<std::string> asked;
int32_t answer(const char* path, const char* shape_name)
{
    asked.push_back(std::string(path) + " " + shape_name);
    int32_t a = answers.empty() ? file_reference_ignore : answers.front();
    if (!answers.empty())
        answers.pop_front();
    return a;
}

// Logs the layers the surface window was asked to show.
std::vector<int32_t> shown_layers;
void show_layer(shape_class*, int32_t layer)
{
    shown_layers.push_back(layer);
}

// SetUp installs both hooks and TearDown removes them, so later tests never call into these
// globals; the fixture puts the movie on layer 1 of a sphere named ball.
struct movie_frames_test : ::testing::Test, part_tree_builder {
    figure_class figure;
    sphere_class* shape = nullptr;
    test_movie* movie = nullptr;

    void SetUp() override
    {
        owner = &figure;
        answers.clear();
        asked.clear();
        shown_layers.clear();
        ask_file_reference.install(answer);
        show_surface_window_on_layer.install(show_layer);
        shape = add_sphere(figure.root_part.get(), "ball");
        shape->surface.assign(new texture_class());
        auto* picture = new offscreen_class(2, 2);
        movie = new test_movie;
        picture->movie.reset(movie);
        shape->surface->layers[1].assign_picture(picture);
    }
    void TearDown() override
    {
        ask_file_reference.install(nullptr);
        show_surface_window_on_layer.install(nullptr);
    }
    // Every reload asks for frame 12, with ignore_all passed through by reference.
    void reload(bool& ignore_all) { reload_surface_movie_frames(shape->surface.get(), 12, ignore_all, shape); }
};

// The first browse is cancelled, so the question comes again; the second browse finds the file,
// and frame 12 is loaded once.
TEST_F(movie_frames_test, browsing_finds_the_movie_and_loads_the_frame)
{
    movie->cancel_browse = true;  // the first file dialog is cancelled: asked again
    answers = {file_reference_browse, file_reference_browse};
    bool ignore_all = false;
    reload(ignore_all);
    EXPECT_EQ(movie->frames, (std::vector<int32_t>{12}));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], "clip.avi ball");
}

TEST_F(movie_frames_test, ignoring_skips_the_layer)
{
    struct row {
        const char* what;
        bool ignore_all_before;
        int32_t answer;
        size_t questions;
        bool ignore_all_after;
    };
    // Ignore asks once and leaves the flag; Ignore All sets it; with the flag already set, no
    // question is asked at all, so the queued browse is never used.
    const row rows[] = {
        {"Ignore", false, file_reference_ignore, 1, false},
        {"Ignore All", false, file_reference_ignore_all, 1, true},
        {"already ignoring all", true, file_reference_browse, 0, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        asked.clear();
        answers = {r.answer};
        bool ignore_all = r.ignore_all_before;
        reload(ignore_all);
        EXPECT_EQ(asked.size(), r.questions);
        EXPECT_EQ(ignore_all, r.ignore_all_after);
        // No row loads a frame, since the movie is never found.
        EXPECT_TRUE(movie->frames.empty());
    }
}

// Select makes the shape the only selected one, shows its layer 1 and ends the operation with
// abort_error.
TEST_F(movie_frames_test, select_shows_the_layer_and_ends_the_operation)
{
    answers = {file_reference_select};
    bool ignore_all = false;
    EXPECT_THROW(reload(ignore_all), abort_error);
    EXPECT_EQ(figure.first_selected(), shape);
    EXPECT_EQ(figure.selection.count, 1);
    EXPECT_EQ(shown_layers, (std::vector<int32_t>{1}));
}

}  // namespace
