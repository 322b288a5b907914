// The picture request and the commands of the active image box.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "compat/CFileDialog.h"
#include "compat/automation.h"
#include "compat/headless_message_box_sink.h"
#include "compat/message_box.h"
#include "compat/shell_execute.h"
#include "files/document_writer.h"
#include "files/images/image_files.h"
#include "foundation/file_reference_class.h"
#include "foundation/scratch_folder.h"
#include "platform/image_box_class.h"
#include "platform/offscreen_class.h"
#include "platform/window_class.h"
#include "scene/figure_class.h"
#include "shell/dispatch_command.h"
#include "shell/image_box_commands.h"

namespace {

// A box that notes what it is given and keeps nothing.
struct noting_box : image_box_class {
    using image_box_class::image_box_class;
    // Records the width of each picture offered, or 0 for a null one. The tests make each file's
    // picture a different width, so this list tells which file's picture arrived and how many
    // times.
    uint8_t take_image(ktoffscreen_class* offered) override
    {
        offers.push_back(offered ? offered->width : 0);
        return 0;
    }
    void file_loaded(const char* name) override { loaded.push_back(name); }
    void file_saved(const char* name) override { saved.push_back(name); }
    std::vector<int32_t> offers;
    std::vector<std::string> loaded;
    std::vector<std::string> saved;
};

// The fixture installs lambdas for the file dialog and the shell opener. Each dialog request is
// recorded and answered from the front of answers, and is cancelled once answers is empty. Each
// file given to the opener is recorded and reported as opened.
class image_box_commands : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_automation();
        clear_file_dialog_script();
        boxes().clear();
        boxes().set_echo(false);
        set_file_chooser([this](const file_dialog_request& request, std::string& path) {
            requests.push_back(request);
            if (answers.empty())
                return false;
            path = answers.front();
            answers.erase(answers.begin());
            return true;
        });
        set_shell_opener([this](const char*, const char* file) {
            opened.push_back(file);
            return true;
        });
        top.reset(new window_class(0, nullptr));
        top->show();
        box = new noting_box(top.get(), 0, 10, 10, 30, 20);
        // The box accepts files but is not active until a test calls make_active(). Tests that
        // never call it exercise the no-active-box path.
        box->set_accepts_files(true);
    }
    void TearDown() override
    {
        // The active box is cleared before the window goes, and both hooks are set back to null.
        // This stops the lambdas, which capture this fixture, from being called after it is
        // destroyed.
        image_box_class::clear_active(false);
        top.reset();
        set_file_chooser(nullptr);
        set_shell_opener(nullptr);
        boxes().clear();
        boxes().set_echo(true);
        reset_automation();
    }
    static headless_message_box_sink& boxes() { return headless_message_box_sink::instance(); }

    // The picture's reference to a file (AVI), as a document would set it.
    void refer_to(const std::string& path)
    {
        // The test fails here if the box's picture is not an offscreen_class. Assigning avi_source
        // drops any reference set by an earlier call, so each play row sees only its own file.
        auto* picture = dynamic_cast<offscreen_class*>(box->picture);
        ASSERT_NE(picture, nullptr);
        picture->avi_source = std::make_unique<file_reference_class>(path.c_str());
    }

    scratch_folder folder;
    std::unique_ptr<window_class> top;
    noting_box* box = nullptr;
    std::vector<file_dialog_request> requests;
    std::vector<std::string> answers;
    std::vector<std::string> opened;
};

// The extensions of a dialog filter "text (*.x)|*.x|...||".
std::vector<std::string> filter_extensions(const std::string& filter)
{
    std::vector<std::string> extensions;
    for (std::size_t at = filter.find("|*."); at != std::string::npos; at = filter.find("|*.", at + 1))
        extensions.push_back(filter.substr(at + 3, filter.find('|', at + 1) - at - 3));
    return extensions;
}

}  // namespace

TEST_F(image_box_commands, the_picture_request_offers_four_kinds_and_avi_with_movies)
{
    // Each constructor opens the chooser at once, so two requests are recorded. With answers
    // empty, both are cancelled and neither has a file.
    image_file_request pictures(false);
    image_file_request movies(true);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(filter_extensions(requests[0].filter), (std::vector<std::string>{"bmp", "pct", "tga", "zlv"}));
    EXPECT_EQ(filter_extensions(requests[1].filter), (std::vector<std::string>{"bmp", "pct", "tga", "zlv", "avi"}));
    EXPECT_TRUE(requests[0].open);
    // Cancelled: no file, nothing thrown.
    EXPECT_FALSE(pictures.file);
    EXPECT_FALSE(movies.file);
}

TEST_F(image_box_commands, without_an_active_box_no_command_asks_or_changes_anything)
{
    // The picture is given a file reference, so nothing happening can only come from there being
    // no active box, not from there being no file. Each of the five commands is still reported as
    // handled.
    refer_to(folder.file("clip.avi"));
    for (uint16_t id : {32817, 32818, 33340, 33341, 33358}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(dispatch_command(id, 0));
    }
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(boxes().shown().empty());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(box->offers.empty());
}

TEST_F(image_box_commands, load_image_offers_the_picture_and_the_file_to_the_active_box)
{
    // The bitmap is five wide so that an offer of 5 can only come from this file. The second
    // dispatch finds answers used up, so the chooser cancels.
    offscreen_class picture(5, 4, 24);
    write_image_file(picture, folder.file("five.bmp").c_str());
    box->make_active();
    answers = {folder.file("five.bmp")};
    EXPECT_TRUE(dispatch_command(32817, 0));
    EXPECT_EQ(box->offers, std::vector<int32_t>{5});
    EXPECT_EQ(box->loaded, std::vector<std::string>{folder.file("five.bmp")});
    // Cancelled, the box is offered nothing.
    EXPECT_TRUE(dispatch_command(32817, 0));
    EXPECT_EQ(box->offers.size(), 1u);
    EXPECT_TRUE(boxes().shown().empty());
}

// A document gives the picture it was saved with, the rendered one on show;
// one saved without a picture says so in a box and the box gets nothing.
TEST_F(image_box_commands, load_image_of_a_document_takes_its_picture_or_says_it_has_none)
{
    {
        // Both figures end with the block once their documents are written. The first keeps a
        // six-wide picture, so an offer of 6 identifies it.
        figure_class rendered;
        rendered.kept_image.assign(new offscreen_class(6, 3));
        save_document_file(rendered, folder.file("rendered.zlv").c_str(), 0);
        figure_class empty;
        save_document_file(empty, folder.file("empty.zlv").c_str(), 0);
    }
    box->make_active();
    answers = {folder.file("rendered.zlv"), folder.file("empty.zlv")};
    EXPECT_TRUE(dispatch_command(32817, 0));
    EXPECT_EQ(box->offers, std::vector<int32_t>{6});
    EXPECT_TRUE(boxes().shown().empty());

    // The second answer is the document saved without a picture. The box is offered nothing and
    // file_loaded is not called again, so loaded stays at one entry.
    EXPECT_TRUE(dispatch_command(32817, 0));
    EXPECT_EQ(box->offers.size(), 1u);
    EXPECT_EQ(box->loaded.size(), 1u);
    ASSERT_EQ(boxes().shown().size(), 1u);
    EXPECT_NE(boxes().shown()[0].text.find(folder.file("empty.zlv") + " holds no picture."), std::string::npos)
        << boxes().shown()[0].text;
}

// A QuickTime movie or a PostScript file in a picture box: the box the person
// sees says which file and what is wrong with it (it said "Error" and
// "File error"); where in the code it was found is not in it.
TEST_F(image_box_commands, load_image_refusals_name_the_file_and_the_reason)
{
    folder.write("clip.mov", std::string("\0\0\0\x14" "ftypqt  \0\0\0\0qt  ", 20));
    folder.write("plain.eps", "%!PS-Adobe-3.0\n0 0 moveto 72 72 lineto stroke\nshowpage\n");
    // A .pct file whose first bytes are the PostScript header gets the same refusal as the .eps
    // file. This shows the check goes by the file's content and not by its extension.
    folder.write("plain.pct", std::string(600, '\0').replace(0, 15, "%!PS-Adobe-3.0\n"));
    const std::string kinds = "pictures are read from BMP (.bmp), PICT (.pct) and Targa (.tga) files, Zolve "
                              "documents (.zlv) and AVI movies (.avi).";
    const struct {
        const char* name;
        std::string says;
    } cases[] = {
        {"clip.mov", "is a QuickTime movie; QuickTime movies are not read."},
        {"plain.eps", "is PostScript, not a picture: " + kinds},
        {"plain.pct", "is PostScript, not a picture: " + kinds},
    };
    box->make_active();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        boxes().clear();
        answers = {folder.file(row.name)};
        EXPECT_TRUE(dispatch_command(32817, 0));
        ASSERT_EQ(boxes().shown().size(), 1u);
        const std::string text = boxes().shown()[0].text;
        EXPECT_NE(text.find(folder.file(row.name) + " " + row.says), std::string::npos) << text;
        EXPECT_EQ(text.find("source/"), std::string::npos) << text;
        // A refused file is never offered to the box, so offers stays empty across all three rows.
        EXPECT_TRUE(box->offers.empty());
    }
}

TEST_F(image_box_commands, save_image_writes_the_active_picture_and_tells_the_box_the_file)
{
    box->make_active();
    answers = {folder.file("saved.bmp")};
    EXPECT_TRUE(dispatch_command(32818, 0));
    ASSERT_EQ(requests.size(), 1u);
    // The save goes through a request with open false. file_saved is told the path, and
    // file_loaded is never called.
    EXPECT_FALSE(requests[0].open);
    EXPECT_TRUE(std::filesystem::exists(folder.file("saved.bmp")));
    EXPECT_EQ(box->saved, std::vector<std::string>{folder.file("saved.bmp")});
    EXPECT_TRUE(box->loaded.empty());
    // Cancelled: no file, nothing told.
    EXPECT_TRUE(dispatch_command(32818, 0));
    EXPECT_EQ(box->saved.size(), 1u);
    EXPECT_TRUE(boxes().shown().empty());
}

TEST_F(image_box_commands, play_opens_only_an_existing_picture_or_movie_file_the_person_agreed_to)
{
    folder.write("clip.avi", "RIFF");
    folder.write("tool.avi", "RIFF");
    // tool.avi is made executable for its owner, so its refusal comes from the permission and not
    // from its name.
    std::filesystem::permissions(folder.file("tool.avi"), std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    folder.write("run.sh", "#!/bin/sh\n");
    std::filesystem::create_directories(folder.file("folder.avi"));
    struct play_case {
        const char* name;
        int answer;         // to the question naming the path
        bool asked;
        bool opened;
        bool reported;      // an error box
    };
    // Only an existing plain file that is not executable is put to the person as a question naming
    // its path, and it is opened only on IDOK. The executable file, the script, the folder and the
    // missing file are each reported in an error box without a question.
    const play_case cases[] = {
        {"clip.avi", IDOK, true, true, false},
        {"clip.avi", IDCANCEL, true, false, false},
        {"tool.avi", IDOK, false, false, true},
        {"run.sh", IDOK, false, false, true},
        {"folder.avi", IDOK, false, false, true},
        {"missing.avi", IDOK, false, false, true},
    };
    box->make_active();
    for (const play_case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes().clear();
        opened.clear();
        refer_to(folder.file(c.name));
        boxes().push_answer(c.answer);
        EXPECT_TRUE(dispatch_command(33341, 0));
        const auto shown = boxes().shown();
        ASSERT_EQ(shown.size(), c.asked || c.reported ? 1u : 0u);
        if (c.asked) {
            EXPECT_NE(shown[0].text.find(folder.file(c.name)), std::string::npos) << shown[0].text;
        }
        EXPECT_EQ(opened, c.opened ? std::vector<std::string>{folder.file(c.name)} : std::vector<std::string>{});
        // Any box shown in a row that asks no question is counted as the error report.
        EXPECT_EQ(!c.asked && !shown.empty(), c.reported);
    }
}
