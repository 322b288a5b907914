// A plug-in module as an outside author writes it: one command component
// that holds the root it was handed and calls the root's services by
// position, and errors that cross the boundary both ways.

#include <cstdint>
#include <cstring>

#include "foundation/errors.h"
#include "interfaces/plugin_interface.h"
#include "interfaces/zolve_interface.h"
#include "plugins_so/abi_probe_report.h"
#include "plain_module_entries.h"

// The module's own vector types, laid out as the header set gives them.
struct vec3 {
    float x, y, z;
};
struct mat4 {
    float m[4][4];
};

namespace {

class probe_component : public plugin_interface {
public:
    explicit probe_component(zolve_interface* root) : root_(root) { root_->AddRef(); }

    probe_component* destroy(int32_t flags) override
    {
        zolve_interface* root = root_;
        this->~probe_component();
        root->Release();
        if (flags & 1)
            ::operator delete(this);
        return this;
    }
    // The number of the header set this module was compiled with.
    void throw_plugin_build_number(void*) override { throw interface_build_number; }

    zolve_interface* root() const { return root_; }

private:
    zolve_interface* root_;
};

// Collects the pieces the root's polygon divider hands back.
class piece_collector : public polygon_piece_receiver {
public:
    explicit piece_collector(abi_probe_report& report) : report_(report) {}
    void receive_piece(int32_t a, int32_t b, int32_t c, int32_t d) override
    {
        if (report_.piece_count < 4) {
            int32_t* piece = report_.pieces[report_.piece_count];
            piece[0] = a;
            piece[1] = b;
            piece[2] = c;
            piece[3] = d;
        }
        ++report_.piece_count;
    }

private:
    abi_probe_report& report_;
};

}  // namespace

#define MODULE_ENTRY PLAIN_MODULE_ENTRY

COMPONENT_MODULE_ENTRIES("ABI Probe", 9000, new probe_component(root))

MODULE_ENTRY uint8_t is_resident(const GUID&, int32_t, void*)
{
    return 0;
}

// Reads the build number, converts bytes, decomposes a matrix and divides a
// square through the root the component holds.
MODULE_ENTRY void run_abi_probe(plugin_interface* component, abi_probe_report* report)
{
    zolve_interface* root = static_cast<probe_component*>(component)->root();
    report->build_number = root->get_build_number();

    const uint8_t bytes[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    std::memcpy(report->swapped, bytes, sizeof bytes);
    root->host_to_big_endian(8, report->swapped);

    const mat4 scale_x{{{2, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    float* d = report->decomposed;
    root->decompose_matrix(scale_x, d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8], d[9], d[10], d[11]);

    const vec3 square[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    piece_collector collector(*report);
    root->divide_polygon(&collector, 4, square, 0, 0, 0);
}

// Calls the root's reserved position 43, catches the host's error in this
// frame and raises one of its own for the host to catch.
MODULE_ENTRY void probe_reserved_position(plugin_interface* component, abi_probe_report* report)
{
    zolve_interface* root = static_cast<probe_component*>(component)->root();
    try {
        root->reserved_43();
    } catch (const zolve_error& error) {
        report->caught_code = error.code;
        std::strncpy(report->caught_location, error.location, sizeof report->caught_location - 1);
        throw zolve_error(414, "abi_probe", __LINE__);
    }
}

// Calls the root's position 102 the given number of times from this module;
// answers how many calls answered true.
MODULE_ENTRY int64_t call_root_position_102(zolve_interface* root, int64_t times)
{
    int64_t answered = 0;
    for (int64_t i = 0; i < times; ++i)
        answered += root->is_little_endian() ? 1 : 0;
    return answered;
}
