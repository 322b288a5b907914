// The scene interface's exports, images, views and document operations.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "compat/CFileDialog.h"
#include "compat/modal_loop.h"
#include "foundation/errors.h"
#include "foundation/file_path_class.h"
#include "foundation/mat4.h"
#include "foundation/stream_class.h"
#include "foundation/string_table.h"
#include "foundation/vec3.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/plugin_host_hooks.h"
#include "interfaces/root_service_hooks.h"
#include "interfaces/scene_interface.h"
#include "interfaces/scene_service_hooks.h"
#include "platform/offscreen_class.h"
#include "plugins/plugin_registry.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/insert_class.h"
#include "scene/light_class.h"
#include "scene/mapping_class.h"
#include "scene/part_class.h"
#include "scene/shape_kind.h"
#include "scene/shape_walk.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "scene/world_matrices.h"
#include "support/expect_zolve_error.h"
#include "support/model_seams_environment.h"
#include "support/modified_document.h"
#include "support/script_capture.h"
#include "support/snapshot.h"

namespace {

// Runs the scene interface's file work: DXF, VRML, 3DMF, EPSF, shape and text exports and imports,
// rendered and backdrop image saves, loading template, background, backdrop and mapping pictures,
// and the document and view commands. The fixture attaches a modified_document and sets the global
// script_mode to execute. Every temporary path goes through temp() so the destructor can delete
// it. A script_capture shows what each operation reported to scripting. DXF export only works once
// register_dxf_exporter adds a plugin entry whose stream runner is write_spheres_as_dxf. Tests
// that replace hooks install nullptr again, or the saved hooks, before they end.
std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // The whole file is read as binary, so a missing file yields an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool file_exists(const std::string& path)
{
    // A path that cannot be opened for reading also counts as absent.
    return std::ifstream(path).good();
}

// The stand-in for the DXF exporter component: each sphere of the tree as a
// LINE across its diameter along x.
void write_spheres_as_dxf(figure_class* figure, stream_class& stream)
{
    // In DXF, group code 0 starts a section or entity, 8 gives the layer, 10/20/30 give the start
    // point and 11/21/31 give the end point.
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    // Only direct children of the root part are written, so spheres nested inside parts are
    // skipped.
    for (shape_class* shape : children(figure->root_part.get())) {
        if (shape->kind() != shape_kind_sphere)
            continue;
        auto* sphere = static_cast<sphere_class*>(shape);
        const vec3 centre = sphere->center();
        vec3 radii;
        sphere->get_radius(radii);
        // Only the x radius is used, so each line spans the sphere's width along x.
        const float radius = radii.x;
        char line[512];
        // A sphere at (100,20,-5) with radius 11 becomes a line from (89,20,-5) to (111,20,-5).
        std::snprintf(line, sizeof line, "0\nLINE\n8\n0\n10\n%g\n20\n%g\n30\n%g\n11\n%g\n21\n%g\n31\n%g\n",
                      centre.x - radius, centre.y, centre.z, centre.x + radius, centre.y, centre.z);
        text += line;
    }
    text += "0\nENDSEC\n0\nEOF\n";
    // The section and EOF markers are added after the loop, so the whole text goes to the stream
    // in one write.
    stream.write(static_cast<int32_t>(text.size()), text.data());
}

// What the document operations handed the document.
std::string saved_to;
// The hook lambdas capture nothing, so they report through these globals, and the test clears them
// first.
std::vector<int32_t> routed;

struct scene_files_test : ::testing::Test {
    figure_class figure;
    modified_document document;
    interface_pointer_template<scene_interface> scene;
    script_capture capture;
    std::string base = ::testing::TempDir() + "scene_files_test";
    std::vector<std::string> made;

    scene_files_test()
    {
        load_string_table();
        clear_file_dialog_script();
        clear_modal_script();
        figure.document = &document;
        scene.assign(make_scene_interface(&figure));
        // script_mode is global, so the destructor sets it back to 0 to keep it from leaking into
        // later tests.
        script_mode = script_mode_execute;
    }
    ~scene_files_test() override
    {
        // Clearing the plugin lists drops any DXF exporter this test registered.
        clear_plugin_lists();
        clear_file_dialog_script();
        clear_modal_script();
        figure.document = nullptr;
        script_mode = 0;
        for (const std::string& path : made)
            std::remove(path.c_str());
    }
    std::string temp(const std::string& suffix)
    {
        // Recording the path here means the file is removed even when an assertion ends the test
        // early.
        made.push_back(base + suffix);
        return made.back();
    }
    void add_spheres(int count)
    {
        // Sphere i is placed at (100i, 20, -5) with radius 10+i; the capture is cleared afterwards
        // so tests see only their own records.
        scene->begin_creating();
        for (int i = 0; i < count; ++i)
            scene->create_sphere("Ball", vec3{100.0f * float(i), 20.0f, -5.0f}, 10.0f + float(i));
        scene->end_creating();
        capture.records().clear();
        capture.texts().clear();
    }
    void register_dxf_exporter()
    {
        plugin_entry& entry = register_plugin_entry(plugin_list_kind::exporters, "DXF");
        // export_dxf locates the exporter through this id.
        entry.id = dxf_exporter_id;
        entry.stream_runner = write_spheres_as_dxf;
    }
    void give_kept_image()
    {
        // An 8×6, 32-bit image serves as the kept render that image saves write out.
        auto* image = new offscreen_class(8, 6, 32);
        figure.kept_image.assign(image);
    }
};

TEST_F(scene_files_test, a_dxf_export_replaces_a_longer_file_and_reads_back_one_line_per_sphere)
{
    add_spheres(3);
    register_dxf_exporter();
    const std::string path = temp(".dxf");
    {
        std::ofstream old(path);
        // The 100000-byte file is longer than the export, so a result under 2000 bytes shows the
        // file was replaced rather than overwritten in place.
        old << std::string(100000, 'x');
    }
    const file_path_class file(path.c_str());
    scene->export_dxf(&file);
    const std::string written = read_file(path);
    EXPECT_LT(written.size(), 2000u);
    EXPECT_EQ(written.rfind("0\nSECTION", 0), 0u);
    // An export by path is not recorded.
    EXPECT_TRUE(capture.records().empty());

    // ezdxf reads it and finds the three lines at their ends.
    if (file_exists("/usr/bin/python3")) {
        const std::string script =
            "import ezdxf,sys\n"
            "d=ezdxf.readfile(sys.argv[1])\n"
            "for e in d.modelspace().query('LINE'):\n"
            "  print('%g %g %g %g' % (e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y))\n";
        const std::string script_path = temp(".py");
        std::ofstream(script_path) << script;
        const std::string command = "/usr/bin/python3 '" + script_path + "' '" + path + "' 2>&1";
        // Because of 2>&1, any Python error text ends up in answer and makes the comparison fail.
        std::unique_ptr<FILE, int (*)(FILE*)> out(popen(command.c_str(), "r"), pclose);
        ASSERT_NE(out, nullptr);
        std::string answer;
        char buffer[256];
        while (size_t got = std::fread(buffer, 1, sizeof buffer, out.get()))
            answer.append(buffer, got);
        // Radii 10, 11 and 12 centred at x 0, 100 and 200 give spans -10..10, 89..111 and
        // 188..212, all at y 20.
        EXPECT_EQ(answer, "-10 20 10 20\n89 20 111 20\n188 20 212 20\n");
    }

    figure_class fresh;
    interface_pointer_template<scene_interface> other(make_scene_interface(&fresh));
    other->import_dxf(&file);
    int lines = 0;
    // The walk covers the whole subtree, so the imported lines count wherever they are placed.
    walk_subtree(fresh.root_part.get(), [&](shape_class* shape) {
        lines += shape->kind() == shape_kind_line ? 1 : 0;
        return true;
    });
    EXPECT_EQ(lines, 3);
}

TEST_F(scene_files_test, an_exporter_that_is_not_registered_raises_940_before_any_file)
{
    const std::string path = temp(".wrl");
    const file_path_class file(path.c_str());
    // Nothing is registered, so each call raises 940 and no file is created.
    expect_zolve_error(940, "", [&] { scene->export_vrml(&file); });
    EXPECT_FALSE(file_exists(path));
    expect_zolve_error(940, "", [&] { scene->export_3dmf_dialog(); });
    expect_zolve_error(940, "", [&] { scene->export_dxf(&file); });
    expect_zolve_error(940, "", [&] { scene->import_epsf(&file); });
    EXPECT_FALSE(file_exists(path));
}

TEST_F(scene_files_test, the_rendered_image_is_written_by_its_extension)
{
    // Without a kept image the save raises 414.
    expect_zolve_error_in(414, "source/sceneinterface", [&] {
        const file_path_class file(temp(".bmp").c_str());
        scene->save_rendered_image(&file);
    });
    give_kept_image();
    struct row {
        const char* suffix;
        const char* kind;
    };
    // The suffix picks the format without regard to case, and an unknown suffix or no suffix gives
    // BMP.
    for (const row& each : {row{".pct", "pict"}, row{".PCT", "pict"}, row{".tga", "targa"},
                            row{".bmp", "bmp"}, row{".zlv", "bmp"}, row{"", "bmp"}}) {
        SCOPED_TRACE(each.suffix);
        const std::string path = temp(std::string("_rendered") + each.suffix);
        const file_path_class file(path.c_str());
        scene->save_rendered_image(&file);
        const std::string bytes = read_file(path);
        // 18 bytes is the TGA header length, so every output must be longer than that for the
        // checks below to look inside the file.
        ASSERT_GT(bytes.size(), 18u);
        const std::string kind = each.kind;
        if (kind == "pict") {
            // A PICT file begins with a 512-byte header that is left as zeros.
            EXPECT_EQ(bytes.substr(0, 512), std::string(512, '\0'));
        }
        else if (kind == "targa") {
            EXPECT_TRUE(bytes[2] == 2 || bytes[2] == 10);  // true colour, plain or run-length
        }
        else
            EXPECT_EQ(bytes.substr(0, 2), "BM");
    }
    // The backdrop is written as BMP whatever the name says.
    expect_zolve_error_in(414, "source/sceneinterface", [&] {
        const file_path_class file(temp("_backdrop.pct").c_str());
        scene->save_backdrop_image(&file);
    });
    // The backdrop shares the kept image.
    figure.backdrop_picture.assign(figure.kept_image.get());
    const std::string backdrop = temp("_backdrop.pct");
    const file_path_class file(backdrop.c_str());
    scene->save_backdrop_image(&file);
    EXPECT_EQ(read_file(backdrop).substr(0, 2), "BM");
}

TEST_F(scene_files_test, exported_shapes_import_into_a_new_figure_with_their_names_and_matrices)
{
    add_spheres(2);
    // The selection is what goes.
    figure.selection.clear();
    for (shape_class* shape : children(figure.root_part.get()))
        figure.selection.append(shape);
    const std::string path = temp(".zlv");
    const file_path_class file(path.c_str());
    scene->export_shapes(&file);
    EXPECT_TRUE(capture.records().empty());

    figure_class fresh;
    interface_pointer_template<scene_interface> other(make_scene_interface(&fresh));
    const uint8_t ignore_reference = 1;
    other->import_shapes(&file, &ignore_reference);
    std::vector<shape_class*> before, after;
    for (shape_class* shape : children(figure.root_part.get()))
        before.push_back(shape);
    // The shapes come in one part that wraps them.
    std::vector<shape_class*> wrappers;
    for (shape_class* shape : children(fresh.root_part.get()))
        wrappers.push_back(shape);
    ASSERT_EQ(wrappers.size(), 1u);
    for (shape_class* shape : children(wrappers[0]))
        after.push_back(shape);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i]->name, before[i]->name);
        // Matching world matrices to within 1e-4 shows that the wrapping part keeps each shape's
        // placement.
        const mat4 a = shape_world_matrix(before[i]), b = shape_world_matrix(after[i]);
        for (int k = 0; k < 16; ++k)
            EXPECT_NEAR((&a.m[0][0])[k], (&b.m[0][0])[k], 1e-4f);
    }
}

TEST_F(scene_files_test, the_dialog_forms_record_the_chosen_path)
{
    add_spheres(1);
    // The Shape dialog's OK, then the save dialog's answer.
    push_modal_step([](HWND) { return 1; });
    const std::string shapes = temp("_dialog.zlv");
    script_file_dialog_answer(shapes.c_str());
    scene->export_shapes_dialog();
    EXPECT_NE(last_file_dialog_request().filter.find("Zolve Files (*.zlv)"), std::string::npos);
    // An export chosen through the dialog is recorded with its path, unlike the export by path
    // earlier.
    ASSERT_EQ(capture.operations(), std::vector<std::string>{"export_shapes"});
    EXPECT_EQ(capture.texts()[0], shapes);
    EXPECT_GT(read_file(shapes).size(), 0u);

    // Cancel in the Export dialog ends the text export without a file.
    push_modal_step([](HWND dialog) {
        // Returning 2 cancels the Export dialog, so the record count stays at 1.
        save_snapshot(dialog, "export_dialog");
        return 2;
    });
    scene->export_text(nullptr);
    EXPECT_EQ(capture.records().size(), 1u);

    const std::string text = temp(".txt");
    const file_path_class file(text.c_str());
    scene->export_text(&file);
    // A text export by path is recorded, unlike export_shapes by path.
    EXPECT_EQ(capture.operations(), (std::vector<std::string>{"export_shapes", "export_text"}));
    EXPECT_NE(read_file(text).find("sphere"), std::string::npos);
}

TEST_F(scene_files_test, template_and_background_pictures_load_where_the_windows_point)
{
    give_kept_image();
    const std::string picture = temp("_picture.bmp");
    const file_path_class file(picture.c_str());
    // This writes an 8×6 BMP that the loads below use as their picture.
    scene->save_rendered_image(&file);

    // The side template fills slot 1, and the all-views template fills slot 4 and leaves slots 0
    // to 3 empty, including slot 1.
    scene->load_side_template(&file);
    EXPECT_TRUE(figure.template_images[1]);
    scene->load_all_views_template(&file);
    EXPECT_TRUE(figure.template_images[4]);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(figure.template_images[i]);
    EXPECT_TRUE(figure.is_show_template());

    // The hooks are overridden to report hemisphere 1 and layer 3, so the load below targets
    // backgrounds[1].layers[3]; the saved hooks are put back afterwards.
    const root_service_hooks saved = installed_root_service_hooks();
    root_service_hooks hooks = saved;
    hooks.current_background_hemisphere = [] { return 1; };
    hooks.current_background_layer = [] { return 3; };
    install_root_service_hooks(hooks);
    // A layer with no texture raises 414; once texture is set, the load succeeds and the area
    // matches the 8×6 picture.
    expect_zolve_error_in(414, "source/sceneinterface", [&] { scene->load_background_image(2, -1, &file); });
    figure.backgrounds[1].layers[3].texture = 7;
    scene->load_background_image(2, -1, &file);
    install_root_service_hooks(saved);
    ASSERT_TRUE(figure.backgrounds[1].layers[3].image);
    EXPECT_EQ(figure.backgrounds[1].layers[3].area, (rectangle{0, 0, 8, 6}));
    // The argument pair (0,5) raises 414.
    expect_zolve_error_in(414, "source/sceneinterface", [&] { scene->load_background_image(0, 5, &file); });

    document.modified = false;
    // Loading the backdrop stores the picture and marks the document modified.
    scene->load_backdrop_image(&file);
    ASSERT_TRUE(figure.backdrop_picture);
    EXPECT_EQ(figure.backdrop_picture->width, 8);
    EXPECT_TRUE(document.modified);
    scene->set_backdrop_shown(true);
    EXPECT_TRUE(scene->is_backdrop_shown());
}

TEST_F(scene_files_test, the_current_mapping_layer_of_the_active_shape_takes_and_gives_its_picture)
{
    give_kept_image();
    const std::string picture = temp("_layer.bmp");
    const file_path_class file(picture.c_str());
    scene->save_rendered_image(&file);
    const std::string saved = temp("_layer_saved.pct");
    const file_path_class out(saved.c_str());

    // No active shape, a light, and a shape without its own surface have no
    // layer to take the picture; a sentinel or an insert has no surface slot.
    expect_zolve_error_in(414, "source/sceneinterface", [&] { scene->load_current_mapping_image(&file); });
    part_class* root = figure.root_part.get();
    auto* light = new light_class(&figure);
    root->insert_child(light, -1);
    auto* sphere = new sphere_class(&figure);
    root->insert_child(sphere, -1);
    auto* insert = new insert_class(&figure);
    root->insert_child(insert, -1);
    for (shape_class* shape : {static_cast<shape_class*>(light), static_cast<shape_class*>(sphere)}) {
        figure.selection = shape_list::from_shape(shape);
        expect_zolve_error_in(414, "source/sceneinterface", [&] { scene->load_current_mapping_image(&file); });
    }
    figure.selection = shape_list::from_shape(insert);
    // An insert fails in the txt source instead of the scene interface.
    expect_zolve_error_in(414, "source/txt", [&] { scene->load_current_mapping_image(&file); });

    // The current layer must be an Image layer.
    figure.selection = shape_list::from_shape(sphere);
    sphere->surface.assign(new texture_class);
    sphere->surface->current_layer = 1;
    // The sphere now has a surface, but its current layer 1 is not an Image layer, so 414 is
    // raised.
    expect_zolve_error_in(414, "source/sceneinterface", [&] { scene->load_current_mapping_image(&file); });
    mapping_class& layer = sphere->surface->layers[1];
    layer.pattern_kind = pattern_kind_image;
    // Saving raises 414 while the layer still has no picture.
    expect_zolve_error_in(414, "source/sceneinterface", [&] { scene->save_current_mapping_image(&out); });

    document.modified = false;
    const int32_t steps = figure.undo_manager.step_count();
    // The load fills only layer 1, as 32 bits per pixel, marks the document modified and adds one
    // undo step.
    scene->load_current_mapping_image(&file);
    ASSERT_TRUE(layer.mapping_image);
    EXPECT_EQ(layer.mapping_image->width, 8);
    EXPECT_EQ(layer.mapping_image->bits_per_pixel(), 32);
    EXPECT_FALSE(sphere->surface->layers[0].mapping_image);
    EXPECT_TRUE(document.modified);
    EXPECT_EQ(figure.undo_manager.step_count(), steps + 1);

    // Written as BMP whatever the name says.
    scene->save_current_mapping_image(&out);
    EXPECT_EQ(read_file(saved).substr(0, 2), "BM");
    // Undoing that step removes the picture from layer 1.
    figure.undo_manager.undo();
    EXPECT_FALSE(sphere->surface->layers[1].mapping_image);
}

TEST_F(scene_files_test, the_document_and_the_views)
{
    saved_to.clear();
    routed.clear();
    save_document_to.install([](figure_class*, const char* path) {
        saved_to = path;
        return true;
    });
    route_document_command.install([](figure_class*, int32_t command) {
        routed.push_back(command);
        // The hook refuses 57607, so file_print returns false.
        return command != 57607;
    });
    const file_path_class file("/tmp/elsewhere.zlv");
    EXPECT_TRUE(scene->save_scene(&file));
    EXPECT_EQ(saved_to, "/tmp/elsewhere.zlv");
    EXPECT_TRUE(scene->save_scene(nullptr));
    EXPECT_TRUE(scene->file_save());
    EXPECT_FALSE(scene->file_print());
    // routed lists the commands in the order they reached the hook; the path save went to
    // save_document_to.
    EXPECT_EQ(routed, (std::vector<int32_t>{57604, 57603, 57607}));
    save_document_to.install(nullptr);
    route_document_command.install(nullptr);

    scene->set_document_modified(true);
    EXPECT_TRUE(scene->is_document_modified());
    scene->set_document_modified(false);
    EXPECT_FALSE(scene->is_document_modified());

    // The vector is static so a lambda that captures nothing can reach it.
    static std::vector<int32_t> memory_calls;
    memory_calls.clear();
    scene_memory_command.install([](figure_class*, int32_t which) { memory_calls.push_back(which); });
    // store_memory sends 0 and leaves the document unmodified, while sweep_memory sends 3 and
    // marks it modified.
    scene->store_memory();
    EXPECT_FALSE(document.modified);
    scene->sweep_memory();
    EXPECT_TRUE(document.modified);
    scene_memory_command.install(nullptr);
    EXPECT_EQ(memory_calls, (std::vector<int32_t>{0, 3}));

    document.modified = false;
    const int32_t scale = figure.settings.units[0].scale1000;
    const vec3 centre{5, 6, 7};
    // Magnifying lowers scale1000 for unit 0 and marks the document modified.
    scene->magnify_view(&centre);
    EXPECT_LT(figure.settings.units[0].scale1000, scale);
    EXPECT_TRUE(document.modified);
}

}  // namespace
