#include "render/pass/ray_trace_frame.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/run_in_parallel.h"
#include "render/raytrace/raytracing_element_class.h"
#include "render/raytrace/raytracing_element_store.h"
#include "scene/rendering_settings_record.h"

void prepare_pass_thresholds(ray_trace_frame& frame, const rendering_settings_record& setting)
{
    frame.depth_limit = setting.ray_cast_level + 1;
    const float b = static_cast<float>(100 - setting.ray_tracing_quality) * 0.01f;
    const float relative[4] = {0.6f, 0.8f, 0.4f, 0.4f};
    for (int32_t i = 0; i < 4; ++i) {
        frame.relative_threshold[i] = relative[i] * b;
        frame.level_threshold[i] = 0.2f * relative[i] * b;
    }
}

namespace {

// Fewer elements than this a thread: one thread walks them (a thread's start
// costs about what walking this many boxes does).
constexpr int32_t boxes_per_run_minimum = 32768;

bool has_nan(const vec3& v)
{
    return v.x != v.x || v.y != v.y || v.z != v.z;
}

// The union of the boxes of elements begin .. end - 1, and whether any of
// them holds a NaN.
bounding_box union_of_boxes(raytracing_element_class* const* elements, int32_t begin, int32_t end, bool* nan)
{
    bounding_box box;
    for (int32_t i = begin; i < end; ++i) {
        const bounding_box& b = elements[i]->box;
        if (nan && !b.empty && (has_nan(b.minimum) || has_nan(b.maximum)))
            *nan = true;
        box.include_box(b);
    }
    return box;
}

}  // namespace

bounding_box fit_scene_box(raytracing_element_store* store, const rendering_settings_record& setting,
                           double& epsilon)
{
    raytracing_element_class* const* elements = store ? store->elements().begin() : nullptr;
    const int32_t count = store ? store->elements().size() : 0;
    // A large scene's boxes are walked on the pass's threads, each a run in
    // element order. The runs' unions joined in that order are the one walk's
    // union (each min and max keeps the earlier of equals), unless a NaN
    // makes the order matter: then one walk does it again.
    const int32_t runs = store ? std::clamp(count / boxes_per_run_minimum, 1, std::max(store->thread_count(), 1)) : 1;
    auto run_begin = [&](int32_t r) { return int32_t(int64_t(count) * r / runs); };
    bounding_box scene;
    if (runs > 1) {
        std::vector<bounding_box> parts(static_cast<size_t>(runs));
        std::vector<uint8_t> nans(static_cast<size_t>(runs), 0);
        run_in_parallel(runs, [&](int32_t r) {
            bool nan = false;
            parts[size_t(r)] = union_of_boxes(elements, run_begin(r), run_begin(r + 1), &nan);
            nans[size_t(r)] = nan ? 1 : 0;
        });
        if (std::find(nans.begin(), nans.end(), uint8_t(1)) == nans.end()) {
            for (const bounding_box& part : parts)
                scene.include_box(part);
        } else {
            scene = union_of_boxes(elements, 0, count, nullptr);
        }
    } else if (count > 0) {
        scene = union_of_boxes(elements, 0, count, nullptr);
    }
    if (scene.empty) {
        scene.include({-1.0f, -1.0f, -1.0f});
        scene.include({1.0f, 1.0f, 1.0f});
    } else {
        const vec3 e = scene.extent();
        const float h = 0.001f * (e.x + e.y + e.z);
        const vec3 grow{h, h, h};
        scene.minimum = scene.minimum - grow;
        scene.maximum = scene.maximum + grow;
        run_in_parallel(runs, [&](int32_t r) {
            for (int32_t i = run_begin(r); i < run_begin(r + 1); ++i) {
                raytracing_element_class* element = elements[i];
                if (!element->box.empty) {
                    element->box.minimum = element->box.minimum - grow;
                    element->box.maximum = element->box.maximum + grow;
                }
            }
        });
    }
    if (setting.ray_tracing_delta > 0.0f) {
        epsilon = setting.ray_tracing_delta;
    } else if (setting.ray_tracing_delta < 0.0f) {
        epsilon = 0.0;
    } else {
        const vec3 e = scene.extent();
        epsilon = 5e-7 * (double(e.x) + double(e.y) + double(e.z));
    }
    return scene;
}
