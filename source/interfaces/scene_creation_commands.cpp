/*
 * Installs the Part menu's creation commands so that all the commands of one session go through a
 * single scene_interface kept in a file-local pointer. The interface is made for a figure on first
 * use and replaced when the figure differs or is no longer open. It is released when
 * begin_creating starts anew and when end_creating finishes.
 */
#include "interfaces/interface_commands.h"
#include "interfaces/interface_factories.h"
#include "interfaces/scene_interface.h"
#include "interfaces/scene_service_hooks.h"

namespace {

// The Part menu's session runs through one interface from its begin to its
// end: that interface's list makes the undo step.
scene_interface* menu_session = nullptr;

void release_menu_session()
{
    if (menu_session)
        menu_session->Release();
    menu_session = nullptr;
}

scene_interface& menu_session_over(figure_class* figure)
{
    // figure() is null for a figure that is no longer open, so a stale session never matches and
    // is replaced.
    if (!menu_session || menu_session->figure() != figure) {
        release_menu_session();
        menu_session = make_scene_interface(figure);
    }
    return *menu_session;
}

}  // namespace

void install_scene_creation_commands()
{
    scene_creation.begin_creating.install([](figure_class* figure) {
        release_menu_session();
        menu_session_over(figure).begin_creating();
    });
    scene_creation.begin_part.install(
        [](figure_class* figure, const char* name) { menu_session_over(figure).begin_part(name); });
    scene_creation.end_part.install([](figure_class* figure) { menu_session_over(figure).end_part(); });
    scene_creation.end_creating.install([](figure_class* figure) {
        // The local destructor releases the interface whether end_creating returns or throws.
        struct release_at_end {
            ~release_at_end() { release_menu_session(); }
        } release;
        menu_session_over(figure).end_creating();
    });
}
