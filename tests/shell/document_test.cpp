// The document: New on the same figure, saving (read-only files, failed
// saves), opening, and the Save item's state.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "compat/CCmdUI.h"
#include "compat/CFileDialog.h"
#include "compat/automation.h"
#include "compat/message_box.h"
#include "compat/file_attributes.h"
#include "compat/message_map.h"
#include "platform/offscreen_class.h"
#include "resources/command_ids.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/pick_entry.h"
#include "scene/sphere_class.h"
#include "script/script_interface.h"
#include "shell_test_support.h"
#include "support/child_process.h"
#include "support/part_tree.h"
#include "windows/CPravelDoc.h"

namespace {

class recorded_item : public CCmdUI {
public:
    void Enable(BOOL on) override { enabled = on; }
    BOOL enabled = FALSE;
};

class document : public started_program {
protected:
    void SetUp() override
    {
        started_program::SetUp();
        ASSERT_TRUE(start());
    }

    sphere_class* add_sphere()
    {
        auto* sphere = new sphere_class(figure());
        figure()->add_shape(sphere, nullptr);
        figure()->set_modified(false);
        return sphere;
    }

    size_t shape_count() const { return children_of(figure()->root_part.get()).size(); }

    BOOL save_enabled()
    {
        recorded_item item;
        item.m_nID = ID_FILE_SAVE;
        item.DoUpdate(document_object(), FALSE);
        return item.enabled;
    }

    CPravelDoc* document_object() const { return started_program::document(); }
};

}  // namespace

TEST_F(document, new_twice_keeps_the_figure_and_its_windows_with_a_fresh_scene)
{
    figure_class* first = figure();
    auto* modelling_window = first->figure_window.get();
    auto* image_window = first->image_window.get();
    add_sphere();
    ASSERT_EQ(shape_count(), 1u);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        document_object()->SetModifiedFlag(FALSE);
        command(ID_FILE_NEW);
        EXPECT_EQ(figure(), first);
        EXPECT_EQ(figure()->figure_window.get(), modelling_window);
        EXPECT_EQ(figure()->image_window.get(), image_window);
        EXPECT_EQ(shape_count(), 0u);
        EXPECT_EQ(open_figure_list.count, 1);
        EXPECT_FALSE(document_object()->IsModified());
        // The figure tells this document when it changes.
        figure()->set_modified(false);
        EXPECT_TRUE(document_object()->IsModified());
    }
}

TEST_F(document, save_is_enabled_until_saved_and_again_once_modified)
{
    EXPECT_TRUE(save_enabled());  // new, never saved
    ASSERT_TRUE(document_object()->OnSaveDocument(files.file("scene.zlv").c_str()));
    EXPECT_FALSE(save_enabled());
    add_sphere();
    EXPECT_TRUE(save_enabled());
}

TEST_F(document, a_saved_document_opens_with_its_shapes)
{
    add_sphere();
    const std::string path = files.file("scene.zlv");
    script_file_dialog_answer(path.c_str());
    command(ID_FILE_SAVE);
    EXPECT_FALSE(document_object()->IsModified());
    EXPECT_EQ(document_object()->GetPathName(), path);

    command(ID_FILE_NEW);
    ASSERT_EQ(shape_count(), 0u);
    script_file_dialog_answer(path.c_str());
    command(ID_FILE_OPEN);
    EXPECT_EQ(shape_count(), 1u);
    EXPECT_FALSE(document_object()->IsModified());
    EXPECT_TRUE(document_object()->loaded_or_saved);
    EXPECT_TRUE(boxes().shown().empty()) << boxes().last_text();
}

TEST_F(document, saving_over_a_read_only_file_reports_941_and_keeps_its_bytes)
{
    add_sphere();
    files.write("locked.zlv", "old bytes");
    const std::string path = files.file("locked.zlv");
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(document_object()->OnSaveDocument(path.c_str()));
    EXPECT_NE(boxes().last_text().find("This file is read only."), std::string::npos) << boxes().last_text();
    EXPECT_NE(boxes().last_text().find(path), std::string::npos) << boxes().last_text();
    EXPECT_EQ(files.read("locked.zlv"), "old bytes");
    EXPECT_TRUE(document_object()->IsModified());
}

TEST_F(document, a_save_that_cannot_be_written_keeps_the_document_modified)
{
    // A folder that is a file: the temporary file cannot be made, root or not.
    files.write("plain", "a file");
    add_sphere();
    EXPECT_FALSE(document_object()->OnSaveDocument(files.file("plain/scene.zlv").c_str()));
    EXPECT_FALSE(boxes().shown().empty());
    EXPECT_TRUE(document_object()->IsModified());
}

TEST_F(document, a_save_that_fails_half_way_keeps_the_old_file_whole)
{
    add_sphere();
    files.write("kept.zlv", "the old document");
    const std::string path = files.file("kept.zlv");
    // In a child whose files may not grow past 200 bytes: the writing stops
    // part way, as on a full disk.
    const int saved = in_child([&] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{200, 200};
        setrlimit(RLIMIT_FSIZE, &limit);
        return document_object()->OnSaveDocument(path.c_str()) ? 1 : 0;
    });
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(files.read("kept.zlv"), "the old document");
}

TEST_F(document, insert_object_reports_that_the_object_cannot_be_made)
{
    command(57856);
    EXPECT_EQ(boxes().last_text(),
              "Failed to create object.  Make sure the object is entered in the system registry.");
}

TEST_F(document, a_text_document_is_saved_as_text_and_opens_again)
{
    add_sphere();
    const std::string path = files.file("scene.txt");
    ASSERT_TRUE(document_object()->OnSaveDocument(path.c_str()));
    const std::string text = files.read("scene.txt");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text[0], '<') << "not the text form";

    command(ID_FILE_NEW);
    ASSERT_EQ(shape_count(), 0u);
    script_file_dialog_answer(path.c_str());
    command(ID_FILE_OPEN);
    EXPECT_EQ(shape_count(), 1u);
    // Saved again under its own name (Save), it stays text.
    add_sphere();
    command(ID_FILE_SAVE);
    EXPECT_EQ(files.read("scene.txt")[0], '<');
    command(ID_FILE_NEW);
    script_file_dialog_answer(path.c_str());
    command(ID_FILE_OPEN);
    EXPECT_EQ(shape_count(), 2u);
    EXPECT_TRUE(boxes().shown().empty()) << boxes().last_text();
}

// "Save changes to ...?" before New: Yes saves, No goes on without saving,
// Cancel keeps the document as it is.
TEST_F(document, the_save_question_does_what_the_answer_says)
{
    struct row {
        int answer;
        bool saved;
        bool replaced;
    } rows[] = {{IDYES, true, true}, {IDNO, false, true}, {IDCANCEL, false, false}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.answer);
        command(ID_FILE_NEW);
        const std::string path = files.file("asked.zlv");
        ASSERT_TRUE(document_object()->DoSave(path.c_str()));
        const std::string before = files.read("asked.zlv");
        add_sphere();
        ASSERT_TRUE(document_object()->IsModified());
        boxes().clear();
        boxes().push_answer(r.answer);
        command(ID_FILE_NEW);
        ASSERT_EQ(boxes().shown().size(), 1u);
        EXPECT_EQ(boxes().last_text(), "Save changes to " + path + "?");
        EXPECT_EQ(files.read("asked.zlv") != before, r.saved);
        EXPECT_EQ(shape_count(), r.replaced ? 0u : 1u);
        EXPECT_EQ(document_object()->GetPathName(), r.replaced ? "" : path);
    }
}

// A setting changed by a script command run as a shortcut runs it marks the
// document, so File > Exit asks to save it; Cancel keeps the program.
TEST_F(document, a_setting_changed_through_the_script_makes_exit_ask_to_save)
{
    const std::string path = files.file("setting.zlv");
    ASSERT_TRUE(document_object()->DoSave(path.c_str()));
    ASSERT_FALSE(document_object()->IsModified());
    {
        script_mode_scope shortcut(script_mode_execute | script_mode_record);
        global_script_interface().set_edge_radius(3.0f);
    }
    EXPECT_TRUE(document_object()->IsModified());
    boxes().clear();
    boxes().push_answer(IDCANCEL);
    command(ID_APP_EXIT);
    ASSERT_EQ(boxes().shown().size(), 1u);
    EXPECT_EQ(boxes().last_text(), "Save changes to " + path + "?");
    EXPECT_EQ(figure()->settings.default_bevel_radius, 3.0f);
}

// Open, pick a shape, New, select all and clear: the figure no longer
// points into the tree that New freed.
TEST_F(document, new_and_open_forget_every_pointer_into_the_old_tree)
{
    const std::string path = files.file("picked.zlv");
    add_sphere();
    ASSERT_TRUE(document_object()->DoSave(path.c_str()));
    for (unsigned replace : {unsigned(ID_FILE_NEW), unsigned(ID_FILE_OPEN)}) {
        SCOPED_TRACE(replace);
        document_object()->SetModifiedFlag(FALSE);
        script_file_dialog_answer(path.c_str());
        command(ID_FILE_OPEN);
        ASSERT_EQ(shape_count(), 1u);
        shape_class* sphere = children_of(figure()->root_part.get())[0];
        figure()->last_picked_shape = sphere;
        figure()->active_shape = sphere;
        figure()->shape_stack.append(sphere);
        figure()->pick_list.append(pick_entry{sphere, {}});
        if (replace == ID_FILE_OPEN)
            script_file_dialog_answer(path.c_str());
        command(replace);
        EXPECT_EQ(figure()->last_picked_shape, nullptr);
        shape_class* active = figure()->active_shape;
        EXPECT_TRUE(!active || active->is_within(figure()->root_part.get()));
        EXPECT_EQ(figure()->shape_stack.count, 0);
        EXPECT_EQ(figure()->pick_list.count, 0);
        command(command_select_all);
        command(command_edit_clear);
    }
}

// A file that cannot be read leaves the open document as it was, edits and
// all, and the box says which file.
TEST_F(document, a_document_that_cannot_be_opened_keeps_the_open_one)
{
    const std::string kept = files.file("kept.zlv");
    add_sphere();
    ASSERT_TRUE(document_object()->DoSave(kept.c_str()));
    files.write("damaged.zlv", std::string(48, '\x5a'));
    for (bool modified : {false, true}) {
        SCOPED_TRACE(modified);
        document_object()->SetModifiedFlag(modified);
        boxes().clear();
        boxes().push_answer(IDNO);  // the save question, when modified
        const std::string damaged = files.file("damaged.zlv");
        script_file_dialog_answer(damaged.c_str());
        command(ID_FILE_OPEN);
        const std::string text = boxes().last_text();
        EXPECT_NE(text.find(damaged), std::string::npos) << text;
        EXPECT_NE(text.find("damaged"), std::string::npos) << text;
        EXPECT_EQ(text.find("source/"), std::string::npos) << text;
        EXPECT_EQ(shape_count(), 1u);
        EXPECT_EQ(document_object()->GetPathName(), kept);
        EXPECT_EQ(document_object()->IsModified() != FALSE, modified);
    }
}

// File > Open and Save As begin in the folder of the document open now (else
// of the last one opened), not in the program's working folder.
TEST_F(document, open_and_save_as_begin_in_the_documents_folder)
{
    std::filesystem::create_directories(files.file("kept"));
    const std::string kept = files.file("kept/scene.zlv");
    add_sphere();
    ASSERT_TRUE(document_object()->DoSave(kept.c_str()));
    const std::string folder = files.file("kept");

    script_file_dialog_cancel();
    command(ID_FILE_OPEN);
    EXPECT_EQ(last_file_dialog_request().initial_name, folder + "/");

    script_file_dialog_cancel();
    command(ID_FILE_SAVE_AS);
    const std::string save_as = last_file_dialog_request().initial_name;
    EXPECT_EQ(save_as.rfind(folder + "/scene", 0), 0u) << save_as;

    // A new document has no folder: the last document's (the recent-file list) holds.
    command(ID_FILE_NEW);
    ASSERT_EQ(document_object()->GetPathName(), "");
    script_file_dialog_cancel();
    command(ID_FILE_OPEN);
    EXPECT_EQ(last_file_dialog_request().initial_name, folder + "/");
}

// File > Print... stays greyed: nothing prints here, and a document with a
// picture enabled an item that could only say so.
TEST_F(document, print_stays_greyed_with_a_picture)
{
    figure()->rendered_image.assign(new offscreen_class(4, 3, 32));
    for (UINT id : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW}) {
        SCOPED_TRACE(id);
        recorded_item item;
        item.enabled = TRUE;
        item.m_nID = id;
        item.DoUpdate(document_object(), FALSE);
        EXPECT_FALSE(item.enabled);
    }
}

// File > Import > DXF... of a file in which nothing could be read says so,
// naming the file, and changes nothing: no shape, no undo step, no mark.
// A drawing with kinds that are not read imports the rest and names them.
TEST_F(document, dxf_import_names_a_file_with_no_drawing_and_the_kinds_it_left_out)
{
    sphere_class* sphere = add_sphere();
    figure()->undo_manager.start_new_step(true);
    figure()->undo_manager.record_create_shape(sphere, true);
    document_object()->SetModifiedFlag(FALSE);
    std::string noise(2000, '\0');
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    files.write("noise.dxf", noise);
    const std::string noise_path = files.file("noise.dxf");
    script_file_dialog_answer(noise_path.c_str());
    command(command_dxf);
    ASSERT_EQ(boxes().shown().size(), 1u);
    EXPECT_NE(boxes().last_text().find(noise_path + " holds no drawing."), std::string::npos) << boxes().last_text();
    EXPECT_EQ(shape_count(), 1u);
    EXPECT_EQ(figure()->undo_manager.step_count(), 1);
    EXPECT_FALSE(document_object()->IsModified());

    boxes().clear();
    files.write("mixed.dxf", "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n90\n2\n10\n0\n20\n0\n10\n1\n20\n1\n"
                             "0\nLINE\n10\n1\n20\n2\n11\n3\n21\n4\n0\nLWPOLYLINE\n0\nENDSEC\n0\nEOF\n");
    const std::string mixed_path = files.file("mixed.dxf");
    script_file_dialog_answer(mixed_path.c_str());
    command(command_dxf);
    ASSERT_EQ(shape_count(), 2u);
    ASSERT_EQ(figure()->selection.count, 1);
    auto* import = static_cast<part_class*>(figure()->selection[0]);
    ASSERT_EQ(import->child_count(), 1);
    EXPECT_EQ(import->child_at(0)->kind(), shape_kind_line);
    ASSERT_EQ(boxes().shown().size(), 1u);
    EXPECT_EQ(boxes().last_text(),
              mixed_path + " holds entities of kinds that are not read; they were left out: LWPOLYLINE.");
    EXPECT_TRUE(document_object()->IsModified());
}
