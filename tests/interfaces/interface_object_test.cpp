/*
 * Checks the scripting interface objects: their reference counts and the references they hold on
 * scene objects, how interface_pointer_template adopts a handed-in reference, QueryInterface,
 * is_same_object, the root zolve_interface services, the reserved entries that raise error 940 at
 * fixed locations, and a motion interface keeping its part alive. The interface_test fixture
 * supplies the figure, its root, the add_sphere and add_part helpers and live_interface_count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>

#include "compat/guid.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "interfaces/motion_interface.h"
#include "interfaces/part_interface.h"
#include "interfaces/scene_interface.h"
#include "interfaces/sphere_interface.h"
#include "interfaces/stream_interface.h"
#include "scene/joint_class.h"
#include "scene/sphere_class.h"
#include "support/interface_fixture.h"

namespace {

// True only when the call throws a zolve_error with code 940 whose location begins with the file
// name followed by a space. It is false when nothing is thrown, and other exception types pass
// through.
bool raises_940_at(const char* file, const std::function<void()>& call)
{
    try {
        call();
    } catch (const zolve_error& error) {
        return error.code == 940 && std::string(error.location).rfind(std::string(file) + " ", 0) == 0;
    }
    return false;
}

using interface_object = interface_test;

TEST_F(interface_object, counts_references_and_the_shape_lives_on_in_its_tree)
{
    // The interface adds one reference to the shape on creation and drops it on its last Release.
    // The tree's own reference keeps the sphere as the root's first child.
    sphere_class* sphere = add_sphere(root());
    const int32_t before = sphere->reference_count;
    shape_interface* face = get_shape_interface(sphere);
    EXPECT_EQ(face->reference_count(), 1);
    EXPECT_EQ(sphere->reference_count, before + 1);
    EXPECT_EQ(face->AddRef(), 2u);
    EXPECT_EQ(face->Release(), 1u);
    EXPECT_EQ(face->Release(), 0u);
    EXPECT_EQ(sphere->reference_count, before);
    EXPECT_EQ(root()->first_child(), sphere);
}

// A holder given the pointer it holds, with the reference that comes with
// it, keeps one reference: the object goes with the holder.
TEST_F(interface_object, assigning_the_held_pointer_again_keeps_one_reference)
{
    const int32_t live_at_start = live_interface_count();
    {
        interface_pointer_template<shape_interface> face(get_shape_interface(root()));
        shape_interface* same = face.get();
        same->AddRef();
        // The pointer comes with the extra reference just added, and assigning it again leaves the
        // count at 1, not 2.
        face.assign(same);
        EXPECT_EQ(face->reference_count(), 1);
        face.assign(nullptr);
        interface_pointer_template<shape_interface> empty;
        empty.assign(nullptr);
        EXPECT_FALSE(empty);
    }
    // An unchanged count shows the interface was destroyed with its holder.
    EXPECT_EQ(live_interface_count(), live_at_start);
}

TEST_F(interface_object, query_interface_answers_no_interface_and_leaves_the_pointer)
{
    interface_pointer_template<shape_interface> face(get_shape_interface(root()));
    GUID id{};
    void* out = &id;
    // 0x80004002 is the COM result E_NOINTERFACE. The out pointer must keep the value it had.
    EXPECT_EQ(face->QueryInterface(id, &out), static_cast<int32_t>(0x80004002u));
    EXPECT_EQ(out, &id);
    EXPECT_TRUE(face->is_valid());
}

TEST_F(interface_object, is_same_object_compares_what_is_wrapped_and_checks_the_class)
{
    interface_pointer_template<scene_interface> first(make_scene_interface(&figure));
    interface_pointer_template<scene_interface> second(make_scene_interface(&figure));
    // Interfaces made separately over the same figure, or over the same root shape, count as the
    // same object.
    EXPECT_TRUE(first->is_same_object(second.get()));
    interface_pointer_template<shape_interface> shape(get_shape_interface(root()));
    interface_pointer_template<shape_interface> part(make_kind_interface(root()));
    EXPECT_TRUE(shape->is_same_object(part.get()));
    // Comparing a scene interface with a shape interface throws std::bad_cast in either direction.
    EXPECT_THROW(first->is_same_object(shape.get()), std::bad_cast);
    EXPECT_THROW(shape->is_same_object(first.get()), std::bad_cast);
    // The root's answers true for anything; a null one is refused.
    auto* root_face = new zolve_interface;
    root_face->AddRef();
    EXPECT_TRUE(root_face->is_same_object(shape.get()));
    root_face->Release();
    EXPECT_THROW(shape->is_same_object(nullptr), zolve_error);
}

TEST_F(interface_object, root_services_answer_the_build_number_and_the_active_scene)
{
    auto* root_face = new zolve_interface;
    root_face->AddRef();
    // The build number is checked as exactly 32428, and the scene interface wraps the active
    // figure.
    EXPECT_EQ(root_face->get_build_number(), 32428);
    interface_pointer_template<scene_interface> scene(root_face->get_scene_interface());
    EXPECT_EQ(scene->figure(), active_figure());
    EXPECT_TRUE(raises_940_at("source/zolveinterface", [&] { root_face->reserved_22(); }));
    EXPECT_TRUE(raises_940_at("source/zolveinterface", [&] { root_face->reserved_43(); }));
    EXPECT_TRUE(raises_940_at("source/zolveinterface", [&] { root_face->reserved_134(); }));
    EXPECT_TRUE(raises_940_at("source/zolveinterface", [&] { root_face->reserved_204(); }));
    root_face->Release();
}

TEST(interface_object_without_figure, the_root_scene_needs_an_open_figure)
{
    // Without the fixture, no figure is open, and asking for the scene throws.
    ASSERT_EQ(active_figure(), nullptr);
    auto* root_face = new zolve_interface;
    root_face->AddRef();
    EXPECT_THROW(root_face->get_scene_interface(), zolve_error);
    root_face->Release();
}

TEST_F(interface_object, a_shape_answers_the_scene_of_its_own_figure)
{
    // Constructing a figure makes it the active one, yet the root's shape still answers the
    // fixture's figure.
    figure_class other;  // now the active one
    ASSERT_EQ(active_figure(), &other);
    interface_pointer_template<shape_interface> face(get_shape_interface(root()));
    interface_pointer_template<scene_interface> scene(face->get_scene_interface());
    EXPECT_EQ(scene->figure(), &figure);
}

TEST_F(interface_object, reserved_ranges_raise_940_at_their_lines)
{
    sphere_class* sphere = add_sphere(root());
    interface_pointer_template<shape_interface> shape(get_shape_interface(sphere));
    interface_pointer_template<part_interface> part(get_part_interface(root()));
    interface_pointer_template<shape_interface> kind(make_kind_interface(sphere));
    // The kind interface of a sphere is taken as a sphere_interface to reach its reserved entries.
    auto* as_sphere = static_cast<sphere_interface*>(kind.get());
    const struct {
        const char* name;
        std::function<void()> call;
        const char* location;
    } cases[] = {
        {"shape 326", [&] { shape->reserved_326(); }, "shapeinterface 156"},
        {"shape 403", [&] { shape->reserved_403(); }, "shapeinterface 156"},
        {"part 468", [&] { part->reserved_468(); }, "shapeinterface 236"},
        {"part 504", [&] { part->reserved_504(); }, "shapeinterface 237"},
        {"sphere 411", [&] { as_sphere->reserved_411(); }, "shapeinterface 411"},
        {"sphere 603", [&] { as_sphere->reserved_603(); }, "shapeinterface 412"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const zolve_error& error) {
            EXPECT_EQ(error.code, 940);
            // Each location is a source name and a number, and several entries share one location.
            EXPECT_STREQ(error.location, c.location);
        }
    }
}

TEST_F(interface_object, a_motion_interface_keeps_its_part_alive)
{
    auto* part = add_part(root());
    // A rotator joint, set up so the part has a motion interface to hand out.
    part->joint.set_type(false, joint_rotator);
    motion_interface* motion;
    {
        interface_pointer_template<shape_interface> face(get_shape_interface(part));
        motion = face->get_motion_interface();
    }
    ASSERT_NE(motion, nullptr);
    // Once unlinked, the motion interface holds the part's only reference, so the count reads 1.
    part->unlink();  // the tree lets it go; the interface still holds it
    EXPECT_EQ(motion->part(), part);
    EXPECT_EQ(part->reference_count, 1);
    EXPECT_EQ(motion->part()->joint.type, joint_rotator);
    motion->Release();
}

}  // namespace
