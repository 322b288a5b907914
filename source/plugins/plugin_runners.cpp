/*
 * Runs registered plug-in components on the active figure, the active image box or a stream. Each
 * public runner finds its entry by list index, or by the component's id for the by-id exports and
 * imports and for run_plugin_by_id. It returns quietly when there is no figure or box, or no such
 * entry. The work goes to run_component, which copies the entry, keeps its module loaded, checks
 * the interface version, gets the component (the resident one with a new reference, else one made
 * by the module) and calls the work inside run_nested's catch ladder. Changes to the scene mostly
 * run under an undo_lock_class on the figure's history. The *_entry functions add a line to an
 * in-memory log before they run.
 */
#include "plugins/plugin_runners.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "files/chunk_text_form.h"
#include "files/dialog_value_records.h"
#include "files/preference_records.h"
#include "foundation/catch_ladder.h"
#include "foundation/errors.h"
#include "foundation/file_type_entry.h"
#include "foundation/ktfile_class.h"
#include "foundation/progress_monitor_class.h"
#include "foundation/text_stream_class.h"
#include "interfaces/attribute_editor_interface.h"
#include "interfaces/browser_interface.h"
#include "interfaces/camera_interface.h"
#include "interfaces/distant_light_interface.h"
#include "interfaces/creator_interface.h"
#include "interfaces/exporter_interface.h"
#include "interfaces/figure_interface.h"
#include "interfaces/image_box_interface.h"
#include "interfaces/image_interface.h"
#include "interfaces/importer_interface.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/modifier_interface.h"
#include "interfaces/plugin_exporter_interface.h"
#include "interfaces/rendering_image_interface.h"
#include "interfaces/root_host_interface.h"
#include "interfaces/root_service_hooks.h"
#include "interfaces/shape_interface.h"
#include "interfaces/scene_interface.h"
#include "interfaces/stream_interface.h"
#include "interfaces/text_stream_interface.h"
#include "platform/image_box_class.h"
#include "platform/keys.h"
#include "platform/offscreen_class.h"
#include "render/exporter_dialog_class.h"
#include "platform/window_hooks.h"
#include "plugins/plugin_dialog_runner.h"
#include "plugins/plugin_exporter_class.h"
#include "plugins/plugin_kinds.h"
#include "plugins/plugin_registry.h"
#include "scene/figure_class.h"
#include "scene/undo/undo_lock_class.h"
#include "script/script_interface.h"
#include "tools/plugin_handler_class.h"

namespace {

// Errors of the runs carry this location and the run's own line.
constexpr const char* run_location = "zolve0";
// The same version that registration requires; a module loaded since then with another version
// fails the run with error 936.
constexpr int32_t interface_version = 25;

// A function-local static that grows until clear_plugin_run_log empties it.
std::vector<std::string>& run_log()
{
    static std::vector<std::string> log;
    return log;
}

// Joins the runner's name and the values with spaces. For example, note("creator", {3, 2}) stores
// "creator 3 2".
void note(const char* runner, std::initializer_list<int32_t> values)
{
    std::string line = runner;
    for (int32_t value : values)
        line += " " + std::to_string(value);
    run_log().push_back(line);
}

// The lines of a run's version and creation errors.
struct run_lines {
    // A version mismatch throws 936 with version, and a component that cannot be made throws 414
    // with create. Each runner's pair is distinct, so an error shows which run and which step
    // failed.
    int32_t version;
    int32_t create;
};
constexpr run_lines export_by_id_lines{396, 399};
constexpr run_lines exporter_lines{495, 498};
constexpr run_lines import_by_id_lines{511, 514};
constexpr run_lines importer_lines{545, 548};
constexpr run_lines creator_lines{611, 614};
constexpr run_lines modifier_lines{652, 655};
constexpr run_lines figure_lines{712, 715};
constexpr run_lines browser_lines{725, 728};
constexpr run_lines rendering_image_lines{738, 741};
constexpr run_lines image_box_lines{698, 701};
constexpr run_lines attribute_lines{755, 758};
constexpr run_lines command_lines{824, 827};
constexpr int32_t creator_open_line = 632;
constexpr int32_t modifier_open_line = 674;
constexpr int32_t attribute_target_line = 798;

// Exporters and importers answer these from these builds on.
constexpr int32_t temporary_file_build = 28002;
// A component whose build number is below one of these is not asked that question. For example,
// build 29000 is asked uses_temporary_file (28002) and skips_export_dialog (29004), but not
// prepare_export (32321).
constexpr int32_t skip_dialog_build = 29004;
constexpr int32_t prepare_export_build = 32321;
constexpr int32_t importer_needs_file_build = 32216;
constexpr int32_t modifier_dialog_build = 32011;

// A component's answer, or the default when it throws.
template <class Question> auto guarded(Question question, decltype(question()) fallback)
{
    // catch (...) turns any exception, not only zolve_error, into the fallback. The result has the
    // question's own return type.
    try {
        return question();
    } catch (...) {
        return fallback;
    }
}

// The component of a run, with one reference: the entry's resident one
// when it is of the kind, else one the module makes for the run.
template <class Kind>
Kind* take_component(const plugin_entry& entry, const GUID& kind, int32_t create_line, bool test_kind)
{
    // With test_kind false the cast is not checked. The command and attribute runs use that, and
    // there Kind is plugin_interface itself.
    auto as_kind = [&](unknown_interface* object) -> Kind* {
        return test_kind ? dynamic_cast<Kind*>(object) : static_cast<Kind*>(object);
    };
    if (entry.component) {
        // A resident component that fails the dynamic_cast is not used; a fresh one is made
        // instead.
        if (Kind* resident = as_kind(entry.component)) {
            resident->AddRef();
            return resident;
        }
    }
    plugin_interface* made = nullptr;
    if (entry.module)
        entry.module->entries.create_interface(kind, entry.index, &made, root_host_interface(), nullptr);
    // An entry without a module whose resident component is of another kind reaches here with
    // nothing made, and throws.
    if (!made)
        throw zolve_error(414, run_location, create_line);
    Kind* typed = as_kind(made);
    // A made component of the wrong kind is released before the throw, so its reference is not
    // kept.
    if (!typed) {
        made->Release();
        throw zolve_error(414, run_location, create_line);
    }
    return typed;
}

// The skeleton every run shares: the module loaded for the span, the
// version, the component, the work, and the catch ladder around it all.
template <class Kind, class Work>
void run_component(const plugin_entry& listed, const GUID& kind, run_lines lines, bool test_kind, Work work)
{
    run_nested([&] {
        // A copy: it keeps the module and the component while the run
        // may change the lists.
        const plugin_entry entry = listed;
        // The program's own entries without a component have nothing to run.
        if (!entry.module && !entry.component)
            return;
        // Optional, so an entry of the program's own, with a component and no module, skips both
        // the loading and the version check.
        std::optional<module_load_guard> loaded;
        if (entry.module) {
            loaded.emplace(*entry.module);
            if (entry.module->entries.get_interface_version(nullptr) != interface_version)
                throw zolve_error(936, run_location, lines.version);
        }
        // The holder gives back the one reference that take_component handed out when the work
        // ends or throws.
        interface_pointer_template<Kind> component(take_component<Kind>(entry, kind, lines.create, test_kind));
        work(entry, *component.get());
    });
}

// An index out of range gives null, and the runners then return without an error. The pointer is
// into the list, which is why run_component copies the entry.
plugin_entry* entry_at(plugin_list_kind kind, int32_t index)
{
    list_template<plugin_entry>& list = plugin_list(kind);
    return index >= 0 && index < list.count ? &list[index] : nullptr;
}

// Null becomes an empty string. Each char goes through unsigned char because std::tolower is
// undefined for negative values other than EOF.
std::string lower_case(const char* text)
{
    std::string lowered = text ? text : "";
    for (char& c : lowered)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

// A null figure gives a null history, which is then passed to undo_lock_class.
undo_manager_class* history_of(figure_class* figure)
{
    return figure ? &figure->undo_manager : nullptr;
}

// The Export dialog's remembered choices, which every plug-in export takes.
void apply_export_options(plugin_exporter_class& bridge)
{
    // The newline mode is set only when the bridge has a text stream.
    if (bridge.text_stream)
        bridge.text_stream->newline_mode = text_line_end_mode();
    bridge.whole_scene = export_settings.whole_scene;
    bridge.level_setting = export_settings.subdivision;
    bridge.binary = export_settings.binary;
}

// Forwards the walk to the component; the interface goes with the export.
void export_through_bridge(plugin_exporter_class& bridge, figure_class* figure)
{
    apply_export_options(bridge);
    interface_pointer_template<plugin_exporter_interface> view(new plugin_exporter_interface(figure, &bridge.view));
    view->AddRef();
    bridge.run(view.get());
}

// The exports the script records, by the component's dialog key.
void record_export(int32_t key, const char* path)
{
    using recorder = void (script_interface::*)(const char*, void*);
    struct recorded_export {
        int32_t key;
        recorder operation;
    };
    static const recorded_export recorded[] = {
        {269067015, &script_interface::export_dxf},
        {271164167, &script_interface::export_rib},
        {288989959, &script_interface::export_vrml},
        {273261319, &script_interface::export_3dmf},
        {270115591, &script_interface::export_animation_master},
    };
    // A key that is in no row records nothing. script_mode_scope switches to record mode only for
    // the one call.
    for (const recorded_export& row : recorded) {
        if (row.key != key)
            continue;
        script_mode_scope scope(script_mode_record);
        (global_script_interface().*row.operation)(path, nullptr);
        return;
    }
}

constexpr int32_t epsf_importer_key = 272212743;

// A file of a fresh name in the temporary folder, made so that no other
// process can have chosen it; removed when the run ends.
class temporary_export_file {
public:
    temporary_export_file()
    {
        // An unset or empty TMPDIR falls back to /tmp.
        const char* folder = std::getenv("TMPDIR");
        std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/zolve-export-XXXXXX";
        // mkstemp replaces the Xs and creates the file exclusively. The descriptor is closed at
        // once, because ktfile_class opens the file again by its path.
        const int descriptor = mkstemp(pattern.data());
        // A failure carries errno and the pattern as it stood when mkstemp failed.
        if (descriptor < 0)
            throw file_error(errno, pattern.c_str(), "plugin_runners", __LINE__);
        ::close(descriptor);
        path_ = pattern;
    }
    temporary_export_file(const temporary_export_file&) = delete;
    temporary_export_file& operator=(const temporary_export_file&) = delete;
    // Runs when the run ends normally or by an exception, so the scratch file is always removed.
    ~temporary_export_file() { std::remove(path_.c_str()); }
    const char* path() const { return path_.c_str(); }

private:
    std::string path_;
};

// Whether the component creates (or modifies) by the mouse, and in which
// mode: the first of the four questions that says yes.
template <class Kind> int32_t mouse_mode(Kind& component, bool (Kind::*const (&questions)[4])(void*))
{
    // The questions are asked in order, and one that throws counts as no. For example, if mode 1
    // answers yes, modes 2 and 3 are never asked. -1 means creation or modification at once.
    for (int32_t mode = 0; mode < 4; ++mode)
        if (guarded([&] { return (component.*questions[mode])(nullptr); }, false))
            return mode;
    return -1;
}

// Creators and modifiers: by the mouse through a click handler, or at once
// on the scene with the undo recording suspended.
template <class Kind>
void create_or_modify(const plugin_entry& entry, Kind& component, figure_class* figure, scene_interface& scene,
                      int32_t modifier_bits, int32_t open_line, bool (Kind::*const (&questions)[4])(void*),
                      void (Kind::*direct)(scene_interface*, void*))
{
    const int32_t mode = mouse_mode(component, questions);
    if (mode >= 0) {
        // The Z or Ctrl bit asks the click handler to keep the tool.
        const bool keep = (modifier_bits & (modifier_z | modifier_ctrl)) != 0;
        // The handler is made with new and not kept here. Which of its two slots gets the
        // component depends on whether Kind is the creator interface.
        if constexpr (std::is_same_v<Kind, creator_interface>)
            new plugin_handler_class(entry.module.get(), &component, nullptr, static_cast<uint32_t>(mode), figure,
                                     keep);
        else
            new plugin_handler_class(entry.module.get(), nullptr, &component, static_cast<uint32_t>(mode), figure,
                                     keep);
        return;
    }
    {
        undo_lock_class lock(history_of(figure), true);
        // A creation session that is already open fails the run before the component touches the
        // scene. A session the component leaves open is ended through the scene, still under the
        // undo lock.
        if (figure->creation_session.is_open())
            throw zolve_error(414, run_location, open_line);
        (component.*direct)(&scene, nullptr);
        if (figure->creation_session.is_open())
            scene.end_creating();
    }
    // Called after the lock's block has ended.
    mark_browser_for_refresh();
}

}  // namespace

// Every exporter entry with the id runs, not only the first: both branches go on with the loop.
void export_with_plugin(figure_class* figure, int32_t id, stream_class& stream)
{
    list_template<plugin_entry>& entries = exporter_entries();
    for (int32_t i = 0; i < entries.count; ++i) {
        if (entries[i].id != id)
            continue;
        // The program's own registrations may carry their run directly.
        if (!entries[i].module && entries[i].stream_runner) {
            // An entry of the program's own with a stream_runner writes directly, without a
            // component, a version check or an undo lock.
            entries[i].stream_runner(figure, stream);
            continue;
        }
        run_component<exporter_interface>(
            entries[i], exporter_kind, export_by_id_lines, true, [&](const plugin_entry&, exporter_interface& exporter) {
                undo_lock_class lock(history_of(figure), true);
                // The component's remembered dialog values are given back before the bridge drives
                // the export.
                recall_dialog_values(exporter);
                plugin_exporter_class bridge(figure, &stream, &exporter);
                export_through_bridge(bridge, figure);
            });
    }
}

void import_with_plugin(figure_class* figure, int32_t id, stream_class& stream)
{
    list_template<plugin_entry>& entries = importer_entries();
    for (int32_t i = 0; i < entries.count; ++i) {
        if (entries[i].id != id)
            continue;
        if (!entries[i].module && entries[i].stream_runner) {
            entries[i].stream_runner(figure, stream);
            continue;
        }
        run_component<importer_interface>(
            entries[i], importer_kind, import_by_id_lines, true, [&](const plugin_entry&, importer_interface& importer) {
                recall_dialog_values(importer);
                // The stream views are made before the undo lock, and the text view only for an
                // importer that asks for one. The holders release them when the work ends.
                interface_pointer_template<stream_interface> stream_view(make_stream_interface(&stream, false, figure));
                std::unique_ptr<text_stream_class> text;
                interface_pointer_template<text_stream_interface> text_view;
                if (importer.wants_text_stream()) {
                    text = std::make_unique<text_stream_class>(&stream);
                    text_view.assign(make_text_stream_interface(text.get()));
                }
                interface_pointer_template<scene_interface> scene(make_scene_interface(figure));
                undo_lock_class lock(history_of(figure), true);
                importer.import_file(scene.get(), stream_view.get(), text_view.get(), nullptr);
            });
    }
}

void run_exporter(int32_t index)
{
    figure_class* figure = active_figure();
    plugin_entry* listed = entry_at(plugin_list_kind::exporters, index);
    if (!figure || !listed)
        return;
    run_component<exporter_interface>(
        *listed, exporter_kind, exporter_lines, true, [&](const plugin_entry&, exporter_interface& exporter) {
            // Every question is guarded. needs_file defaults to true when it throws, and the
            // others default to false.
            const int32_t build = get_plugin_build_number(&exporter);
            const bool line_ends_disabled = guarded([&] { return exporter.disables_line_ends(); }, false);
            const bool binary_possible = guarded([&] { return exporter.can_write_binary(); }, false);
            const bool text_possible = guarded([&] { return exporter.can_write_text(); }, false);
            const bool file_needed = guarded([&] { return exporter.needs_file(); }, true);
            bool temporary = false;
            if (build >= temporary_file_build)
                temporary = guarded([&] { return exporter.uses_temporary_file(); }, false);
            bool skips_dialog = false;
            if (build >= skip_dialog_build)
                skips_dialog = guarded([&] { return exporter.skips_export_dialog(); }, false);
            if (build >= prepare_export_build)
                guarded([&] { return exporter.prepare_export(); }, false);

            // A false answer from either dialog means the user cancelled, so the run ends before
            // the undo lock or any file.
            if (!skips_dialog &&
                !run_export_dialog(!line_ends_disabled, true, binary_possible, text_possible, false))
                return;
            if (!run_plugin_dialog(exporter, false, '/'))
                return;

            // Taken only after both dialogs, so a cancelled run never touches the history.
            undo_lock_class lock(history_of(figure), true);
            list_template<file_type_entry> kinds;
            const std::string extension = lower_case(exporter.get_file_extension());
            kinds.append(file_type_entry(exporter.get_file_description(), extension.c_str()));

            std::unique_ptr<temporary_export_file> scratch;
            std::unique_ptr<ktfile_class> file;
            // A temporary exporter writes to a scratch file opened in mode 2 at its path, and no
            // chooser is shown. Otherwise the chooser gives the file, and abort_error means the
            // user cancelled. Without file_needed the file stays null, and the bridge gets no
            // stream.
            if (file_needed && temporary) {
                scratch = std::make_unique<temporary_export_file>();
                file = std::make_unique<ktfile_class>(scratch->path());
                file->open(2);
            } else if (file_needed) {
                try {
                    file.reset(ktfile_class::ktfile_class_from_dialog(kinds, 2, true));
                } catch (const abort_error&) {
                    return;
                }
            }

            // The path is taken while the file is still open, so the script records the file
            // actually written (the scratch path for a temporary export).
            std::string path;
            {
                plugin_exporter_class bridge(figure, file.get(), &exporter);
                if (file && file->full_path())
                    path = file->full_path();
                export_through_bridge(bridge, figure);
            }
            if (file) {
                file->close();
                record_export(dialog_key(exporter), path.c_str());
                file.reset();
            }
            // Only components from temporary_file_build on are told. scratch is declared before
            // file, so the scratch file still exists during finish_export and is removed after it.
            if (build >= temporary_file_build)
                exporter.finish_export();
        });
}

void run_importer(int32_t index)
{
    figure_class* figure = active_figure();
    plugin_entry* listed = entry_at(plugin_list_kind::importers, index);
    if (!figure || !listed)
        return;
    run_component<importer_interface>(
        *listed, importer_kind, importer_lines, true, [&](const plugin_entry& entry, importer_interface& importer) {
            // The plug-in's own dialog comes first; a cancel ends the run before the undo lock.
            if (!run_plugin_dialog(importer, false, '/'))
                return;
            undo_lock_class lock(history_of(figure), true);
            bool file_needed = true;
            // Components before build 32216 are not asked, and they always get a file.
            if (get_plugin_build_number(&importer) >= importer_needs_file_build)
                file_needed = guarded([&] { return importer.needs_file(); }, true);

            // The file is counted: the byte stream's interface holds a
            // reference of its own and drops it before this one.
            struct drop_reference {
                void operator()(ktfile_class* f) const { f->release_reference(); }
            };
            std::unique_ptr<ktfile_class, drop_reference> file;
            std::unique_ptr<progress_monitor_class> progress;
            if (file_needed) {
                list_template<file_type_entry> kinds;
                std::vector<std::string> extensions;
                const int32_t count = importer.get_file_kind_count();
                for (int32_t i = 0; i < count; ++i) {
                    const std::string extension = lower_case(importer.get_file_kind_extension(i));
                    kinds.append(file_type_entry(importer.get_file_kind_description(i), extension.c_str()));
                }
                // A catch-all kind is added last, after the component's own kinds, so any file can
                // be chosen.
                kinds.append(file_type_entry("", "*"));
                try {
                    file.reset(ktfile_class::ktfile_class_from_dialog(kinds, 1, true));
                } catch (const abort_error&) {
                    return;
                }
                // The reference is taken after the chooser succeeds; the holder's drop_reference
                // gives it back at the end of the work.
                file->add_reference();
                // The module's name for the component, or the entry's own name when there is no
                // module, becomes the progress title.
                const char* name = entry.module ? entry.module->entries.get_name(importer_kind, entry.index,
                                                                                  root_host_interface(), nullptr)
                                                 : entry.name.c_str();
                progress = std::make_unique<progress_monitor_class>(name, true, 60);
                // The range is the file's length.
                progress->set_range(0, file->length());
                file->progress_monitor = progress.get();
                progress->show();
            }

            interface_pointer_template<scene_interface> scene(make_scene_interface(figure));
            interface_pointer_template<stream_interface> stream_view;
            std::unique_ptr<text_stream_class> text;
            interface_pointer_template<text_stream_interface> text_view;
            if (file) {
                stream_view.assign(make_stream_interface(file.get(), false, figure));
                if (importer.wants_text_stream()) {
                    text = std::make_unique<text_stream_class>(file.get());
                    text_view.assign(make_text_stream_interface(text.get()));
                }
            }
            importer.import_file(scene.get(), stream_view.get(), text_view.get(), nullptr);
            // Only for the importer whose dialog key equals epsf_importer_key, and only when a
            // file was read.
            if (file && dialog_key(importer) == epsf_importer_key) {
                script_mode_scope scope(script_mode_record);
                global_script_interface().import_epsf(file->full_path());
            }
            // Cleared before the end of the work, because progress is declared after file and is
            // destroyed before it.
            if (file)
                file->progress_monitor = nullptr;
        });
}

void run_creator(int32_t index, int32_t modifier_bits)
{
    figure_class* figure = active_figure();
    plugin_entry* listed = entry_at(plugin_list_kind::creators, index);
    if (!figure || !listed)
        return;
    static bool (creator_interface::*const questions[4])(void*) = {
        &creator_interface::creates_by_mouse_mode0, &creator_interface::creates_by_mouse_mode1,
        &creator_interface::creates_by_mouse_mode2, &creator_interface::creates_by_mouse_mode3};
    run_component<creator_interface>(
        *listed, creator_kind, creator_lines, true, [&](const plugin_entry& entry, creator_interface& creator) {
            interface_pointer_template<scene_interface> scene(make_scene_interface(figure));
            // can_create and the plug-in's dialog both come before any creation; a no or a cancel
            // ends the run quietly.
            if (!creator.can_create(scene.get()) || !run_plugin_dialog(creator, false, '/'))
                return;
            create_or_modify(entry, creator, figure, *scene.get(), modifier_bits, creator_open_line, questions,
                             &creator_interface::create);
        });
}

void run_modifier(int32_t index, int32_t modifier_bits)
{
    figure_class* figure = active_figure();
    plugin_entry* listed = entry_at(plugin_list_kind::modifiers, index);
    if (!figure || !listed)
        return;
    static bool (modifier_interface::*const questions[4])(void*) = {
        &modifier_interface::modifies_by_mouse_mode0, &modifier_interface::modifies_by_mouse_mode1,
        &modifier_interface::modifies_by_mouse_mode2, &modifier_interface::modifies_by_mouse_mode3};
    run_component<modifier_interface>(
        *listed, modifier_kind, modifier_lines, true, [&](const plugin_entry& entry, modifier_interface& modifier) {
            interface_pointer_template<scene_interface> scene(make_scene_interface(figure));
            // Components before build 32011 modify at once under the undo lock. They get no
            // can_modify, no dialog and no mouse mode.
            if (get_plugin_build_number(&modifier) < modifier_dialog_build) {
                undo_lock_class lock(history_of(figure), true);
                modifier.modify(scene.get());
                return;
            }
            if (!modifier.can_modify(scene.get()) || !run_plugin_dialog(modifier, false, '/'))
                return;
            create_or_modify(entry, modifier, figure, *scene.get(), modifier_bits, modifier_open_line, questions,
                             &modifier_interface::modify);
        });
}

void run_command_plugin(int32_t index)
{
    figure_class* figure = active_figure();
    plugin_entry* listed = entry_at(plugin_list_kind::plugin_commands, index);
    if (!figure || !listed)
        return;
    // The kind is not tested: a command is run through plugin_interface itself.
    run_component<plugin_interface>(*listed, command_kind, command_lines, false,
                                    [&](const plugin_entry&, plugin_interface& command) {
                                        undo_lock_class lock(history_of(figure), true);
                                        interface_pointer_template<scene_interface> scene(make_scene_interface(figure));
                                        command.run_command(root_host_interface(), scene.get());
                                    });
}

namespace {

// Figure, browser and rendering-image plug-ins: one call on the scene.
template <class Kind>
void run_on_scene(plugin_list_kind list, const GUID& kind, run_lines lines, int32_t index)
{
    figure_class* figure = active_figure();
    plugin_entry* listed = entry_at(list, index);
    if (!figure || !listed)
        return;
    run_component<Kind>(*listed, kind, lines, true, [&](const plugin_entry&, Kind& component) {
        interface_pointer_template<scene_interface> scene(make_scene_interface(figure));
        undo_lock_class lock(history_of(figure), true);
        component.run_on_scene(scene.get());
    });
}

}  // namespace

void run_figure_plugin(int32_t index)
{
    run_on_scene<figure_interface>(plugin_list_kind::figure_popups, figure_kind, figure_lines, index);
}

void run_browser_plugin(int32_t index)
{
    run_on_scene<browser_interface>(plugin_list_kind::browsers, browser_kind, browser_lines, index);
}

void run_rendering_image_plugin(int32_t index)
{
    run_on_scene<rendering_image_interface>(plugin_list_kind::image_windows, rendering_image_kind,
                                            rendering_image_lines, index);
}

void run_image_box_plugin(int32_t index)
{
    image_box_class* box = image_box_class::active();
    plugin_entry* listed = entry_at(plugin_list_kind::image_boxes, index);
    if (!box || !listed)
        return;
    run_component<image_box_interface>(
        *listed, image_box_kind, image_box_lines, true, [&](const plugin_entry&, image_box_interface& filter) {
            // The filter works in place on the box's picture; a box whose
            // picture is no image of its own (or none) has nothing to filter.
            auto* picture = dynamic_cast<offscreen_class*>(box->picture);
            if (!picture)
                return;
            figure_class* figure = active_figure();
            // An image box may be open without a figure, and then the lock gets no history.
            undo_lock_class lock(figure ? history_of(figure) : nullptr, true);
            auto* made = new image_interface(picture);
            made->AddRef();
            interface_pointer_template<image_interface> image(made);
            filter.filter_image(image.get());
            // Redrawn after the filter, so the box shows the changed picture.
            box->redraw();
        });
}

// The second parameter is not used.
void run_attribute(int32_t index, int32_t, int32_t target)
{
    figure_class* figure = active_figure();
    plugin_entry* listed = entry_at(plugin_list_kind::custom_infos, index);
    if (!figure || !listed)
        return;
    run_component<plugin_interface>(
        *listed, attribute_kind, attribute_lines, false, [&](const plugin_entry&, plugin_interface& component) {
            undo_lock_class lock(history_of(figure), true);
            // Targets run from -1 to 2; any other value throws 414 with attribute_target_line.
            if (target < -1 || target > 2)
                throw zolve_error(414, run_location, attribute_target_line);
            // Only an editing component is asked: the ray tracer's attribute
            // components have other operations at the same positions.
            auto* editor = dynamic_cast<attribute_editor_interface*>(&component);
            if (!editor)
                return;
            // -1 takes the first target the editor says yes to. For example, shapes no and light
            // yes give 1. An editor that says no to all three leaves -1, and nothing is edited.
            if (target == -1)
                target = editor->applies_to_shapes()          ? 0
                         : editor->applies_to_distant_light() ? 1
                         : editor->applies_to_camera()        ? 2
                                                              : -1;
            if (target == 0) {
                // Only the first selected shape is edited; with no selection nothing happens.
                if (shape_class* shape = figure->first_selected()) {
                    interface_pointer_template<shape_interface> edited(make_kind_interface(shape));
                    editor->edit_shape_attribute(edited.get());
                }
            } else if (target == 1) {
                auto* light = new distant_light_interface(figure);
                light->AddRef();
                interface_pointer_template<distant_light_interface> held(light);
                const root_service_hooks& hooks = installed_root_service_hooks();
                // Without the installed hook the current light is passed as 0.
                editor->edit_distant_light_attribute(light, hooks.current_distant_light ? hooks.current_distant_light()
                                                                                        : 0);
            } else if (target == 2) {
                auto* camera = new camera_interface(figure);
                camera->AddRef();
                interface_pointer_template<camera_interface> held(camera);
                editor->edit_camera_attribute(camera, 0);
            }
        });
}

void run_plugin_by_id(int32_t id, int32_t modifier_bits)
{
    struct by_id {
        plugin_list_kind kind;
        void (*run)(int32_t index, int32_t modifier_bits);
    };
    // The lists are searched in this table's order, and the first entry with the id runs alone. An
    // id held by an exporter and a creator therefore runs only the exporter. Effectors and
    // renderers are not searched. Custom information runs with target -1, so the editor chooses
    // its target.
    static const by_id order[] = {
        {plugin_list_kind::exporters, [](int32_t i, int32_t) { run_exporter(i); }},
        {plugin_list_kind::importers, [](int32_t i, int32_t) { run_importer(i); }},
        {plugin_list_kind::creators, run_creator},
        {plugin_list_kind::modifiers, run_modifier},
        {plugin_list_kind::plugin_commands, [](int32_t i, int32_t) { run_command_plugin(i); }},
        {plugin_list_kind::browsers, [](int32_t i, int32_t) { run_browser_plugin(i); }},
        {plugin_list_kind::figure_popups, [](int32_t i, int32_t) { run_figure_plugin(i); }},
        {plugin_list_kind::image_boxes, [](int32_t i, int32_t) { run_image_box_plugin(i); }},
        {plugin_list_kind::image_windows, [](int32_t i, int32_t) { run_rendering_image_plugin(i); }},
        {plugin_list_kind::custom_infos, [](int32_t i, int32_t bits) { run_attribute(i, bits, -1); }},
    };
    for (const by_id& row : order) {
        list_template<plugin_entry>& list = plugin_list(row.kind);
        for (int32_t i = 0; i < list.count; ++i)
            if (list[i].id == id) {
                row.run(i, modifier_bits);
                return;
            }
    }
}

// Each *_entry function logs its arguments before it runs. For example, run_custom_info_entry(2,
// 0, 1) stores "custom_info 2 0 1". The modifier bits are logged even by entries whose runner does
// not take them.
void run_exporter_entry(int32_t index)
{
    note("exporter", {index});
    run_exporter(index);
}

void run_importer_entry(int32_t index)
{
    note("importer", {index});
    run_importer(index);
}

void run_creator_entry(int32_t index, int32_t modifier_bits)
{
    note("creator", {index, modifier_bits});
    run_creator(index, modifier_bits);
}

void run_modifier_entry(int32_t index, int32_t modifier_bits)
{
    note("modifier", {index, modifier_bits});
    run_modifier(index, modifier_bits);
}

void run_custom_info_entry(int32_t index, int32_t modifier_bits, int32_t sub)
{
    note("custom_info", {index, modifier_bits, sub});
    run_attribute(index, modifier_bits, sub);
}

void run_plugin_command_entry(int32_t index, int32_t modifier_bits)
{
    note("plugin_command", {index, modifier_bits});
    run_command_plugin(index);
}

void run_image_box_entry(int32_t index, int32_t modifier_bits)
{
    note("image_box", {index, modifier_bits});
    run_image_box_plugin(index);
}

void run_figure_popup_entry(int32_t index, int32_t modifier_bits)
{
    note("figure_popup", {index, modifier_bits});
    run_figure_plugin(index);
}

void run_browser_entry(int32_t index, int32_t modifier_bits)
{
    note("browser", {index, modifier_bits});
    run_browser_plugin(index);
}

void run_image_window_entry(int32_t index, int32_t modifier_bits)
{
    note("image_window", {index, modifier_bits});
    run_rendering_image_plugin(index);
}

// The log's own vector, which lives until the program ends.
const std::vector<std::string>& plugin_run_log()
{
    return run_log();
}

void clear_plugin_run_log()
{
    run_log().clear();
}
