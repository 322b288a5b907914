// A plug-in built apart (tests/plugins_so/attributes) keeps its data on a
// shape through the shape's attribute stream: the bytes are big-endian, and
// they come back the same from a saved and reopened document.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "files/document_reader.h"
#include "files/document_writer.h"
#include "foundation/ktfile_class.h"
#include "foundation/memory_stream_class.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/shape_interface.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/plugin_attribute_entry.h"
#include "support/interface_fixture.h"

namespace {

// The id under which the plug-in's bytes sit in a shape's plugin_attributes; stored_bytes looks
// entries up by it.
constexpr int32_t plugin_key = 0x41545452;

struct attributes_module_test : interface_test {
    // The library is loaded per fixture with all symbols resolved at load time. A failed load
    // leaves null, which the test reports with dlerror before any lookup.
    void* module = dlopen(ATTRIBUTES_MODULE, RTLD_NOW | RTLD_LOCAL);
    using shape_entry = void (*)(shape_interface*);
    using check_entry = int32_t (*)(shape_interface*);

    // Closes the library only when dlopen succeeded.
    ~attributes_module_test() override
    {
        if (module)
            dlclose(module);
    }
    template <typename Entry> Entry entry(const char* name) { return reinterpret_cast<Entry>(dlsym(module, name)); }
    // Copies stream_length bytes from the stream buffer of the first entry whose id is plugin_key.
    // Returns an empty vector when the shape has no such entry.
    static std::vector<uint8_t> stored_bytes(shape_class* shape)
    {
        for (int32_t i = 0; i < shape->plugin_attributes.count; ++i) {
            const plugin_attribute_entry& e = shape->plugin_attributes[i];
            if (e.id == plugin_key) {
                const auto* begin = static_cast<const uint8_t*>(e.stream->buffer);
                return std::vector<uint8_t>(begin, begin + e.stream->stream_length);
            }
        }
        return {};
    }
};

TEST_F(attributes_module_test, data_written_big_endian_comes_back_from_a_reopened_document)
{
    ASSERT_NE(module, nullptr) << dlerror();
    // Nothing is written to the plain sphere, so check_attributes on it after reopening is
    // expected to answer -1.
    add_sphere(root(), "plain");
    shape_class* ball = add_sphere(root(), "ball");
    {
        // The block limits the interface pointer's life to the write and check, ending before the
        // bytes are read and the document saved.
        interface_pointer_template<shape_interface> face(get_shape_interface(ball));
        entry<shape_entry>("write_attributes")(face.get());
        EXPECT_EQ(entry<check_entry>("check_attributes")(face.get()), 1);
    }
    const std::vector<uint8_t> written = stored_bytes(ball);
    // Thirteen bytes: three four-byte values, then the marker byte 'Z'.
    ASSERT_GE(written.size(), 13u);
    // 0x01020304, 0xA0B0C0D0 and the float 2.5 (0x40200000), most significant byte first.
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.begin() + 12),
              (std::vector<uint8_t>{1, 2, 3, 4, 0xA0, 0xB0, 0xC0, 0xD0, 0x40, 0x20, 0, 0}));
    EXPECT_EQ(written[12], 'Z');

    // The document goes through a real file: it is saved, reopened into a fresh figure, and
    // removed before the remaining assertions, so a failure there leaves no file behind.
    const std::string path = ::testing::TempDir() + "attributes_module_test.zlv";
    save_document_file(figure, path.c_str(), 0);
    figure_class reopened;
    {
        ktfile_class file(path.c_str());
        file.open(1);
        load_document(reopened, file, false);
    }
    std::remove(path.c_str());
    shape_class* found = nullptr;
    // The reopened shape is found by name, since the two figures hold different shape objects; if
    // several match, the last child named ball wins.
    for (shape_class* child : children(reopened.root_part.get()))
        if (child->name == "ball")
            found = child;
    ASSERT_NE(found, nullptr);
    // The plug-in's bytes survive saving and loading unchanged.
    EXPECT_EQ(stored_bytes(found), written);
    interface_pointer_template<shape_interface> face(get_shape_interface(found));
    EXPECT_EQ(entry<check_entry>("check_attributes")(face.get()), 1);
    for (shape_class* child : children(reopened.root_part.get()))
        if (child->name == "plain") {
            interface_pointer_template<shape_interface> plain(get_shape_interface(child));
            EXPECT_EQ(entry<check_entry>("check_attributes")(plain.get()), -1);
        }
}

}  // namespace
