#include "render/pass/ray_tracing_thread.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <new>
#include <type_traits>

#include "foundation/errors.h"
#include "foundation/ray_sample.h"
#include "foundation/vec4.h"
#include "interfaces/attribute_interface.h"
#include "render/converter/surface_mapping_sample.h"
#include "render/converter/surface_sample_list.h"
#include "render/converter/surface_stack.h"
#include "render/pass/ray_trace_frame.h"
#include "render/pass/sample_batches.h"
#include "render/raytrace/element_ball.h"
#include "render/raytrace/element_parameters_at.h"
#include "render/raytrace/hit_geometry.h"
#include "render/raytrace/raytracing_element_class.h"
#include "render/raytrace/raytracing_list_class.h"
#include "render/raytrace/surface_parameters.h"
#include "render/renderer_class.h"
#include "render/rendering_light_class.h"
#include "render/shading/background_color.h"
#include "render/shading/hit_point_evaluation.h"
#include "render/shading/hit_surface.h"
#include "render/shading/lift_direction_to_surface.h"
#include "render/tiles/ray_tracer_class.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/rendering_settings_record.h"
#include "scene/shape_class.h"
#include "scene/shape_edits.h"
#include "scene/texture_class.h"

namespace {

constexpr float least_value = 0.0002f;
// Hits of one cell kept on the stack; more go to the thread's buffer.
constexpr int32_t stack_hits = 24;
static_assert(std::is_trivially_copyable_v<hit_record> && std::is_trivially_destructible_v<hit_record>);
// An area light's batches: 16 samples each, 96 at most.
constexpr int32_t light_batch = 16;
constexpr int32_t light_samples_most = 96;

bool outside_least(float v)
{
    return v < -least_value || v > least_value;
}

float luminance(const rgb& c)
{
    return 0.3f * c.x + 0.5f * c.y + 0.2f * c.z;
}

float& component(rgb& c, int32_t i)
{
    return i == 0 ? c.x : i == 1 ? c.y : c.z;
}

float component(const rgb& c, int32_t i)
{
    return i == 0 ? c.x : i == 1 ? c.y : c.z;
}

// The state of a frame without boolean parts.
const csg_state_list no_states;

// A copy of a boolean state taken from the thread's pool for the life of
// one ray.
class pooled_states {
public:
    pooled_states(tracer_scratch& scratch, const csg_state_list& from) : scratch_(scratch)
    {
        if (scratch.states_used == static_cast<int32_t>(scratch.states.size()))
            scratch.states.emplace_back();
        list_ = &scratch.states[static_cast<size_t>(scratch.states_used++)];
        *list_ = from;
    }
    ~pooled_states() { --scratch_.states_used; }
    pooled_states(const pooled_states&) = delete;
    pooled_states& operator=(const pooled_states&) = delete;

    csg_state_list& list() { return *list_; }

private:
    tracer_scratch& scratch_;
    csg_state_list* list_;
};

// The walk's action: the list intersection and shading of the pass.
// A list none of whose elements the ray's line can meet (by their balls) is
// passed over without a call: most cells of a scene of many small shapes.
struct cell_walk_action {
    ray_tracing_thread* thread;
    const traced_ray* ray;
    ray_result* out;
    ball_ray balls;  // along the walk's direction

    bool operator()(const raytracing_list_class& list, const vec3&, const vec3& direction, double near, double far)
    {
        const int32_t end = std::min(list.count, 64);
        uint64_t candidates = all_candidates(end);
        if (list.balls && balls.usable()) {
            candidates = balls.candidates(list.balls, ball_stride(list.count), 0, end);
            // A miss leaves the result as the walk set it (black, let through).
            if (!candidates && list.count <= 64)
                return false;
        }
        return thread->evaluate_hit(*ray, direction, near, far, list, candidates, *out);
    }
};

// The light loop's way to the visibility of a light at the hit: evaluated
// when first asked, so lights that cannot light the point trace nothing.
struct visibility_request {
    ray_tracing_thread* thread;
    const light_query* query;
};

rgb visibility_on_request(void* context, int32_t light)
{
    auto* request = static_cast<visibility_request*>(context);
    return request->thread->evaluate_light(*request->query, light);
}

rgb visibility_unshadowed(void*, int32_t)
{
    return rgb_white;
}

bool shadow_passes(const raytracing_element_class& element)
{
    if (element.emitter)
        return true;
    // A grid facet's shape is its grid's.
    const shape_class* owner = element.surface_shape();
    const texture_class* surface = owner ? owner->surface.get() : nullptr;
    return surface && (surface->switches & surface_dont_cast_shadow);
}

// The element whose surface applies when a boolean operand paints the
// hit: the first inside entry of code 10 around the hit shape, or of code 9.
const raytracing_element_class* surface_source(const csg_state_list& states, const shape_class* hit_shape)
{
    // Without boolean operands the hit's shape is not read at all.
    if (states.size() == 0 || !hit_shape || (hit_shape->render_flags & 2))
        return nullptr;
    for (int32_t i = 0; i < states.size(); ++i) {
        const csg_state_entry& e = states.entry(i);
        if (!e.inside || !e.shape || !e.entering_element)
            continue;
        const int32_t code = e.shape->boolean_code;
        const shape_class* parent = e.shape->parent();
        if (code == 9 || (code == 10 && parent && hit_shape->is_within(parent))) {
            auto* source = static_cast<const raytracing_element_class*>(e.entering_element);
            while (source->link && source->link != source)
                source = source->link;
            return source;
        }
    }
    return nullptr;
}

}  // namespace

ray_tracing_thread::ray_tracing_thread(ray_tracer_class& tracer_)
    : tracer(tracer_),
      frame(*tracer_.renderer->context.frame),
      scratch(tracer_.renderer->context.frame->threads[static_cast<size_t>(tracer_.thread_index)]),
      figure(*tracer_.figure),
      setting(*tracer_.setting)
{
    if (const raytracing_grid_class* grid = frame.grid) {
        const bounding_box& box = grid->box;
        top_cell_size_ = vec3((box.maximum.x - box.minimum.x) / float(grid->nx),
                              (box.maximum.y - box.minimum.y) / float(grid->ny),
                              (box.maximum.z - box.minimum.z) / float(grid->nz));
    }
}

rgb ray_tracing_thread::background_along(const vec3& direction) const
{
    return background_color(direction, figure, frame.shading.pixel_footprint, -1) * frame.radiosity_scale;
}

grid_cell_index ray_tracing_thread::start_cell(const vec3& point) const
{
    const raytracing_grid_class& grid = *frame.grid;
    const bounding_box& box = grid.box;
    // From outside (the eye), the walk finds where the ray enters.
    for (int a = 0; a < 3; ++a)
        if (!(point[a] >= box.minimum[a] && point[a] <= box.maximum[a]))
            return grid_cell_index();
    // point_to_cell with the cell size worked out once.
    const int32_t x = clamped_cell((point.x - box.minimum.x) / top_cell_size_.x, grid.nx);
    const int32_t y = clamped_cell((point.y - box.minimum.y) / top_cell_size_.y, grid.ny);
    const int32_t z = clamped_cell((point.z - box.minimum.z) / top_cell_size_.z, grid.nz);
    // Put together in a register: three 16-bit stores read back as one
    // would stall the load.
    const uint64_t bits = uint64_t(uint16_t(x)) | uint64_t(uint16_t(y)) << 16 | uint64_t(uint16_t(z)) << 32;
    static_assert(sizeof(grid_cell_index) == 6);
    grid_cell_index cell;
    std::memcpy(static_cast<void*>(&cell), &bits, sizeof cell);
    return cell;
}

void ray_tracing_thread::trace_primary_ray(ray_sample& out, const vec3& origin, const vec3& direction)
{
    if (figure.stop_flag.is_set())
        throw abort_error();
    if (!figure.rendering_active.is_set())
        throw no_error();

    tracer.tracer.next_ray();
    ++scratch.counts.primary;
    pooled_states states(scratch, tracer.states ? *tracer.states : no_states);
    traced_ray ray;
    ray.origin = origin;
    ray.direction = direction;
    ray.states = &states.list();
    ray_result result;
    const bool hit = trace_ray(ray, grid_cell_index(), result);

    rgb color;
    float alpha = 0.0f;
    if (hit) {
        color = result.color;
        alpha = setting.transparency_affects_alpha ? 1.0f - luminance(result.transmission) : 1.0f;
    } else if (setting.show_background) {
        color = background_along(direction);
    }
    if (setting.render_transparency)
        color = result.transmission;

    const vec4 depth_point = hit ? vec4(result.point.x, result.point.y, result.point.z, 1.0f)
                                 : vec4(direction.x, direction.y, direction.z, 0.0f);
    const auto& m = frame.camera.world_to_pixel.m;
    const float z = depth_point.x * m[0][2] + depth_point.y * m[1][2] + depth_point.z * m[2][2] + depth_point.w * m[3][2];
    const float w = depth_point.x * m[0][3] + depth_point.y * m[1][3] + depth_point.z * m[2][3] + depth_point.w * m[3][3];

    const rgb corrected = figure.correction.correct(color.x, color.y, color.z);
    out = ray_sample{corrected.x, corrected.y, corrected.z, alpha, color.x, color.y, color.z, z / w, 0};
}

bool ray_tracing_thread::trace_ray(traced_ray& ray, grid_cell_index cell, ray_result& out)
{
    bool passed = false;
    vec3 first_point;
    for (;;) {
        out.color = rgb_black;
        out.transmission = rgb_white;
        out.passed = nullptr;
        cell_walk_action action{this, &ray, &out, ball_ray(ray.origin, walk_direction(ray.direction))};
        const grid_ray walk{ray.origin, ray.direction, ray.tmin, ray.tmax, ray.depth, ray.shadow};
        const bool hit = frame.grid && trace_in_grid(frame.limits, action, walk, *frame.grid, cell);
        if (!hit) {
            if (!passed)
                return false;
            // Beyond invisible surfaces: what the ray sees behind them.
            out.color = !ray.shadow && setting.show_background ? background_along(ray.direction) : rgb_black;
            out.transmission = rgb_white;
            out.point = first_point;
            return true;
        }
        if (!out.passed) {
            if (passed)
                out.point = first_point;
            return true;
        }
        // A loop, not a recursion: any number of invisible surfaces in a row.
        if (!passed)
            first_point = out.point;
        passed = true;
        const double t = out.passed_distance;
        if (ray.shadow && ray.tmax > 0.0) {
            ray.tmax -= t;
            if (!(ray.tmax > 0.0)) {
                out.color = rgb_black;
                out.transmission = rgb_white;
                out.point = first_point;
                return true;
            }
        }
        ray.origin = out.point;
        ray.skip = out.passed;
        ray.allow_exit = out.passed_entering;
        ray.tmin = frame.epsilon;
        ray.path_length += t;
        tracer.tracer.next_ray();
        ++scratch.counts.passed;
        cell = start_cell(ray.origin);
    }
}

bool ray_tracing_thread::intersect_cell_list(const raytracing_element_class* skip, bool allow_exit, bool shadow,
                                             cell_hit& out, csg_state_list& states, const vec3& origin,
                                             const vec3& direction, double near, double far,
                                             const raytracing_list_class& list)
{
    traced_ray ray;
    ray.origin = origin;
    ray.direction = direction;
    ray.skip = skip;
    ray.allow_exit = allow_exit;
    ray.shadow = shadow;
    ray.states = &states;
    const ball_ray balls(origin, direction);
    const int32_t end = std::min(list.count, 64);
    const uint64_t candidates = list.balls && balls.usable()
                                    ? balls.candidates(list.balls, ball_stride(list.count), 0, end)
                                    : all_candidates(end);
    return intersect_candidates(ray, direction, near, far, list, candidates, out);
}

// Kept out of evaluate_hit: its hit buffer must not sit in every frame of a
// deep reflection or refraction.
[[gnu::noinline]] bool ray_tracing_thread::intersect_candidates(const traced_ray& ray, const vec3& direction,
                                                                double near, double far,
                                                                const raytracing_list_class& list,
                                                                uint64_t first_candidates, cell_hit& out)
{
    const raytracing_element_class* const skip = ray.skip;
    const bool allow_exit = ray.allow_exit, shadow = ray.shadow;
    const vec3& origin = ray.origin;
    csg_state_list& states = *ray.states;
    // Raw room, not cleared per cell (records are an implicit-lifetime
    // aggregate): each kind writes the fields it reads back; the value
    // pairs, which only components write, are cleared below.
    alignas(hit_record) unsigned char local_bytes[stack_hits * sizeof(hit_record)];
    hit_record* const local = reinterpret_cast<hit_record*>(local_bytes);
    sorted_hit local_order[stack_hits];
    hit_record* records = local;
    sorted_hit* order = local_order;
    int32_t room = stack_hits;
    int32_t count = 0;

    // An element whose ball the ray's line misses holds no hit and is not
    // asked. Its cache record may keep an older ray's id: the miss depends on
    // the ray alone, and the next ray that asks renews the record as for an
    // element never met.
    for (int32_t first = 0; first < list.count; first += 64) {
        const int32_t end = std::min(first + 64, list.count);
        uint64_t candidates = first_candidates;
        if (first > 0) {
            // Rare: a cell of more than 64 elements.
            const ball_ray balls(origin, direction);
            candidates = list.balls && balls.usable()
                             ? balls.candidates(list.balls, ball_stride(list.count), first, end)
                             : all_candidates(end - first);
        }
        for (; candidates; candidates &= candidates - 1) {
            const raytracing_element_class* element = list.elements[first + std::countr_zero(candidates)];
            // The surface's switch is asked only of a hit (below): reaching
            // it costs two reads of other records, and most candidates of a
            // cell have none in its range. A component's test has effects.
            if (shadow && (element->emitter || (element->kind() == rendering_kind_custom && shadow_passes(*element))))
                continue;
            const int32_t capacity = element->hit_capacity();
            if (count + capacity > room) {
                // Rare: a crowded cell of many-hit elements. The thread's
                // buffers grow once and are reused.
                const bool on_stack = records == local;
                const size_t want = std::max(scratch.hits.size(), static_cast<size_t>(2 * (count + capacity)));
                scratch.hits.resize(want);
                scratch.hit_order.resize(want);
                if (on_stack) {
                    std::copy(local, local + count, scratch.hits.begin());
                    std::copy(local_order, local_order + count, scratch.hit_order.begin());
                }
                records = scratch.hits.data();
                order = scratch.hit_order.data();
                room = static_cast<int32_t>(want);
            }
            int32_t n = element->intersect(skip, allow_exit, tracer.tracer, origin, direction, near, far,
                                           records + count);
            if (n > 0 && shadow && element->kind() != rendering_kind_custom && shadow_passes(*element))
                n = 0;
            if (element->kind() != rendering_kind_custom)
                for (int32_t k = 0; k < n; ++k) {
                    records[count + k].values = nullptr;
                    records[count + k].value_count = 0;
                }
            for (int32_t k = 0; k < n; ++k) {
                const sorted_hit entry{records[count].distance, element, count};
                // After every hit at the same distance: arrival order is kept.
                int32_t at = count;
                while (at > 0 && order[at - 1].distance > entry.distance) {
                    order[at] = order[at - 1];
                    --at;
                }
                order[at] = entry;
                ++count;
            }
        }
    }

    // Without boolean operands every hit is visible: the nearest is the
    // answer, and no hit's shape need be read.
    if (count > 0 && states.size() == 0) {
        out.element = order[0].element;
        out.record = records[order[0].record];
        return true;
    }
    for (int32_t j = 0; j < count; ++j) {
        const sorted_hit& h = order[j];
        const shape_class* shape = h.element->shape();
        const int32_t i = shape ? shape->boolean_index : -1;
        const bool listed = i >= 0 && i < states.size();
        const int32_t code = listed && states.entry(i).shape ? states.entry(i).shape->boolean_code : 0;
        if ((!listed || states.is_visible(i)) && code != 2 && code != 6) {
            out.element = h.element;
            out.record = records[h.record];
            return true;
        }
        if (listed && h.element->closed)
            states.toggle_from(i, nullptr, const_cast<raytracing_element_class*>(h.element));
    }
    return false;
}

bool ray_tracing_thread::evaluate_hit(const traced_ray& ray, const vec3& direction, double near, double far,
                                      const raytracing_list_class& list, uint64_t first_candidates,
                                      ray_result& out)
{
    out.color = rgb_black;
    out.transmission = rgb_black;
    if (figure.stop_flag.is_set())
        throw abort_error();
    if (!figure.rendering_active.is_set())
        throw no_error();

    // Written only on a hit (an implicit-lifetime aggregate): most cells
    // have none, and clearing the record every time costs.
    alignas(cell_hit) unsigned char hit_bytes[sizeof(cell_hit)];
    cell_hit& hit = *reinterpret_cast<cell_hit*>(hit_bytes);
    if (!intersect_candidates(ray, direction, near, far, list, first_candidates, hit)) {
        out.transmission = rgb_white;
        return false;
    }
    if (!(ray.shadow && stops_shadow(ray, hit)))
        shade(ray, direction, hit, out);
    return true;
}

// A shadow ray's hit on a shape whose kept surfaces let nothing through and
// light nothing: the shading would leave the result black and stopped, so
// it is not asked. The first hit of a shape, which keeps its surfaces, and
// any other case go through the shading.
bool ray_tracing_thread::stops_shadow(const traced_ray& ray, const cell_hit& hit) const
{
    const raytracing_element_class& element = *hit.element;
    if (element.emitter || hit.record.value_count > 0 || element.kind() < rendering_kind_polygon ||
        element.kind() > rendering_kind_custom || surface_source(*ray.states, element.shape()))
        return false;
    const shape_class* shape = element.surface_shape();
    const kept_surface* kept = shape ? scratch.surfaces.find(shape) : nullptr;
    return kept && !kept->samples.empty() && !(kept->blended.terms & term_transparency) &&
           !outside_least(kept->blended.pseudo_caustics);
}

// What the steps of the shading share about one hit.
struct ray_tracing_thread::surface_hit {
    const raytracing_element_class* element;
    const traced_ray* ray;
    vec3 direction;
    vec3 point;
    vec3 normal;          // geometric, facing the ray; 0 where nothing reads it
    vec3 shading_normal;  // bumped, perhaps jittered
    double t;
    double path_length;
    bool entering;  // the hit enters its element
    const hit_surface* surface;  // the kept blend, or the one below
    uint8_t switches;  // of the first surface
    vec3 reflected;    // valid when reflected_known
    bool reflected_known;
    grid_cell_index cell;  // of the point, where rays from it start (when they go)
};

const kept_surface* ray_tracing_thread::collect_surface_layers(const raytracing_element_class& painted,
                                                               const cell_hit& hit, const vec3& point,
                                                               double path_length,
                                                               const surface_parameters& parameters,
                                                               vec3& texture_point, surface_sample_list& samples)
{
    shape_class* const shape = hit.record.value_count > 0 ? nullptr : painted.surface_shape();
    if (shape) {
        if (const kept_surface* kept = scratch.surfaces.find(shape)) {
            if (kept->texture_space)
                texture_point = transform_point(texture_point, *kept->texture_space);
            return kept;
        }
    }
    surface_mapping_sample mapping;
    mapping.parameters = (parameters.flags & 1) ? &parameters.u : nullptr;
    float filter_width = frame.shading.pixel_footprint * static_cast<float>(path_length);
    figure_class* model = const_cast<figure_class*>(&figure);
    if (hit.record.value_count > 0) {
        // A component's hit: each (weight, shape) pair adds that shape's surfaces.
        for (int32_t p = 0; p < hit.record.value_count && samples.size() < surface_sample_list::capacity; ++p) {
            shape_class* shape = hit.record.values[p].shape;
            if (!shape)
                continue;
            surface_sample_list one;
            bool apply = false;
            vec3 q = point;
            float width = filter_width;
            surface_stack(model, shape, apply, q, width, &mapping, shape->base_color, base_color_value(shape), one);
            for (const surface_sample& sample : one)
                if (samples.size() < surface_sample_list::capacity) {
                    surface_sample& added = samples.add();
                    added = sample;
                    added.weight = sample.weight * hit.record.values[p].weight;
                }
        }
    } else if (shape) {
        bool apply = true;
        surface_stack_report report;
        surface_stack(model, shape, apply, texture_point, filter_width, &mapping, shape->base_color,
                      base_color_value(shape), samples, report);
        if (!report.point_read)
            return scratch.surfaces.keep(shape, samples, report.texture_space);
    }
    return nullptr;
}

void ray_tracing_thread::shade(const traced_ray& ray, const vec3& direction, const cell_hit& hit, ray_result& out)
{
    const raytracing_element_class& element = *hit.element;
    const int32_t kind = element.kind();
    if (kind < rendering_kind_polygon || kind > rendering_kind_custom)
        throw zolve_error(414, "source/Raytrace", __LINE__);

    surface_hit at;
    at.element = &element;
    at.ray = &ray;
    at.direction = direction;
    at.point = hit_point(element, hit.record, ray.origin, direction);
    out.point = at.point;
    at.t = hit.record.distance;
    at.path_length = ray.path_length + at.t;
    at.entering = hit.record.exit == 0;

    // The surfaces at the hit, from the painting operand's element if any.
    const raytracing_element_class* source = surface_source(*ray.states, element.shape());
    const raytracing_element_class& painted = source ? *source : element;
    surface_parameters parameters;
    if (element.parameter_mode)
        element_parameters_at(element, true, at.point, hit.record, (element.parameter_mode & 2) != 0, parameters);
    surface_sample_list own_samples;
    vec3 texture_point = at.point;
    const kept_surface* kept =
        collect_surface_layers(painted, hit, at.point, at.path_length, parameters, texture_point, own_samples);
    const surface_sample_list& samples = kept ? kept->samples : own_samples;

    if (element.emitter) {
        out.color = element.emitter_color;
        if (setting.radiosity && figure.radiosity.scale_value != 0.0f)
            out.color *= 40000.0f / figure.radiosity.scale_value;
        return;
    }
    if (samples.empty()) {
        // An invisible surface: the walk goes on behind it.
        out.passed = &element;
        out.passed_distance = at.t;
        out.passed_entering = at.entering;
        return;
    }

    // Raw room for a blend of this hit's own (most hits read a kept one).
    alignas(hit_surface) unsigned char own_blend[sizeof(hit_surface)];
    if (kept) {
        at.surface = &kept->blended;
    } else {
        hit_surface* blend = new (own_blend) hit_surface();
        blend_hit_surfaces(*blend, samples);
        at.surface = blend;
    }
    const bool no_shading_layers = kept && !kept->shading_layers;
    const texture_class* first = samples[0].surface;
    at.switches = first ? first->switches : 0;

    // A shadow ray lights nothing at its hits and goes on straight (unless
    // pseudo caustics act): it needs no normal there.
    const bool lit = !ray.shadow || outside_least(at.surface->pseudo_caustics);
    if (lit) {
        at.normal = hit_normal(element, hit.record, at.point);
        // The shading normal always faces the incoming ray.
        if (vec3_dot(direction, at.normal) >= 0.0f)
            at.normal = -at.normal;
    }
    at.shading_normal = at.normal;
    at.reflected_known = false;
    const bool reflects = (at.surface->terms & term_reflection) != 0;
    const bool transmits = (at.surface->terms & term_transparency) != 0;
    const bool lights_traced = setting.show_shadow && !(setting.radiosity && setting.total_energy) && !ray.shadow;
    // Worked out once for every ray that leaves the point: the lights', the
    // refracted and the reflected rays.
    if (transmits || (!ray.shadow && (reflects || lights_traced)))
        at.cell = start_cell(at.point);
    if (lit) {
        light_query query;
        query.point = at.point;
        query.normal = at.normal;
        query.geometric_normal = at.normal;
        query.element = &element;
        query.states = ray.states;
        query.exit = !at.entering;
        query.depth = ray.depth;
        query.single_sample = setting.method == 1;
        query.cell = &at.cell;
        visibility_request request{this, &query};
        light_visibility_source visibility{lights_traced ? visibility_on_request : visibility_unshadowed, &request};

        shading_hit shading;
        shading.thread = tracer.thread_index;
        shading.bump_amplitude = ray.shadow ? at.surface->pseudo_caustics_bump : 1.0f;
        if (kept) {
            shading.texture_space = kept->shading_space;
        } else {
            const shape_class* owner = painted.surface_shape();
            const part_class* frame_part = owner ? as_part(owner->parent()) : nullptr;
            if (first && first->texture_transformation() && frame_part)
                shading.texture_space = &frame_part->texture_space_matrix;
        }
        shading.shadows = lights_traced && !(at.switches & surface_dont_show_shadow);
        shading.distance = static_cast<float>(at.path_length);
        shading.samples = &samples;
        shading.surface = at.surface;
        shading.parameters = &parameters;
        shading.view = direction;
        shading.geometric_normal = at.normal;
        shading.point = at.point;
        shading.texture_point = texture_point;
        shading.normal = at.normal;
        shading.no_shading_layers = no_shading_layers;
        out.color = evaluate_hit_point(frame.shading, shading, visibility);
        at.shading_normal = shading.normal;
        at.reflected = shading.reflected;
        at.reflected_known = shading.reflected_computed;
    }

    if (tracer.distribution && (at.surface->terms & term_roughness) && (reflects || transmits)) {
        at.shading_normal = jitter_direction(at.shading_normal, 0.1f * at.surface->roughness);
        at.reflected_known = false;
    }

    float reflected_share = 0.0f;
    bool first_state_applied = false;
    if (transmits)
        trace_transmission(at, out, reflected_share, first_state_applied);
    if (!ray.shadow && !first_state_applied && (reflects || reflected_share > least_value))
        trace_reflection(at, hit.record.exit != 0, reflected_share, out);
}

void ray_tracing_thread::trace_transmission(const surface_hit& at, ray_result& out, float& reflected_share,
                                            bool& first_state_applied)
{
    const traced_ray& ray = *at.ray;
    const hit_surface& surface = *at.surface;
    const float aberration = ray.shadow ? surface.pseudo_caustics_aberration : surface.aberration;
    const int32_t channels = outside_least(aberration) ? 3 : 1;
    const shape_class* shape = at.element->shape();
    const int32_t part = shape ? shape->boolean_index : -1;
    for (int32_t i = 0; i < channels; ++i) {
        if (channels == 3 && !(ray.channels & (1 << i)))
            continue;
        rgb filter = surface.transparency_color;
        float share = 1.0f;
        vec3 refracted = at.direction;
        if (ray.shadow) {
            float k = surface.pseudo_caustics;
            if (outside_least(k)) {
                if (channels == 3 && i != 1)
                    k += (i == 0 ? -0.2f : 0.2f) * surface.pseudo_caustics_aberration;
                const float a = k * k;
                const float p = std::pow(std::fabs(vec3_dot(at.shading_normal, at.direction)), 8.0f * a);
                const float q = k <= 0.0f ? 1.0f - p : p;
                const float f = q * surface.pseudo_caustics_brightness * a + (1.0f - a);
                if (channels == 1)
                    filter *= f;
                else
                    component(filter, i) *= f;
            }
        } else {
            float index = surface.refraction;
            if (channels == 3 && i != 1)
                index = std::max(index + (i == 0 ? -0.1f : 0.1f) * surface.aberration, least_value);
            if (part >= 0 && part < ray.states->size() && ray.states->entry(part).inside)
                index = 1.0f / index;
            float passing = 1.0f;
            if (!refract_vector(at.direction, at.shading_normal, index, refracted, &passing))
                continue;  // totally reflected
            share = passing;
            reflected_share = 1.0f - passing;
        }
        if (ray.states->flags[0]) {
            share = 1.0f;
            reflected_share = 0.0f;
            first_state_applied = true;
        }

        pooled_states copy(scratch, *ray.states);
        if (at.element->closed) {
            copy.list().flags[1] = copy.list().flags[1] ? 0 : 1;
            if (part >= 0 && part < copy.list().size())
                copy.list().toggle_from(part, nullptr, const_cast<raytracing_element_class*>(at.element));
        }
        tracer.tracer.next_ray();
        ++(ray.shadow ? scratch.counts.shadow_through : scratch.counts.refracted);
        traced_ray next;
        next.origin = at.point;
        next.direction = refracted;
        next.tmin = frame.epsilon;
        next.tmax = ray.shadow && ray.tmax > 0.0 ? ray.tmax - at.t : -1.0;
        next.skip = at.element;
        next.allow_exit = at.entering;
        next.shadow = ray.shadow;
        next.depth = ray.depth + 1;
        next.channels = channels == 1 ? ray.channels : 1 << i;
        next.path_length = at.path_length;
        next.states = &copy.list();
        ray_result traced;
        bool seen = true;
        if (ray.shadow && ray.tmax > 0.0 && !(next.tmax > 0.0))
            traced.transmission = rgb_white;  // the light lies before anything else
        else
            seen = trace_ray(next, at.cell, traced);
        rgb added;
        if (seen)
            added = vec3_multiply(filter, traced.color) * share;
        else if (!ray.shadow && setting.reflect_background)
            added = vec3_multiply(filter, background_along(refracted)) * share;
        const rgb passed_on = vec3_multiply(traced.transmission, filter);
        if (channels == 1) {
            out.color += added;
            out.transmission += passed_on;
        } else {
            component(out.color, i) += component(added, i);
            component(out.transmission, i) += component(passed_on, i);
        }
    }
}

void ray_tracing_thread::trace_reflection(const surface_hit& at, bool exit, float reflected_share, ray_result& out)
{
    const traced_ray& ray = *at.ray;
    vec3 reflected = at.reflected_known ? at.reflected : reflect_vector(at.direction, at.shading_normal);
    if (!(at.shading_normal == at.normal))
        reflected = lift_direction_to_surface(at.normal, reflected);
    rgb seen;
    if (at.switches & surface_dracula) {
        if (!setting.reflect_background)
            return;
        seen = background_along(reflected);
    } else {
        pooled_states copy(scratch, *ray.states);
        copy.list().flags[0] = copy.list().flags[1];
        tracer.tracer.next_ray();
        ++scratch.counts.reflected;
        traced_ray next;
        next.origin = at.point;
        next.direction = reflected;
        next.tmin = frame.epsilon;
        next.skip = at.element;
        // A reflection inside a closed sphere or cylinder must reach its far side.
        next.allow_exit = exit != (vec3_dot(reflected, at.normal) < 0.0f);
        next.depth = ray.depth + 1;
        next.channels = ray.channels;
        next.path_length = at.path_length;
        next.states = &copy.list();
        ray_result traced;
        if (trace_ray(next, at.cell, traced))
            seen = traced.color;
        else if (setting.reflect_background)
            seen = background_along(reflected);
        else
            return;
    }
    const rgb share(reflected_share, reflected_share, reflected_share);
    out.color += vec3_multiply(at.surface->reflection_color + share, seen);
}

void ray_tracing_thread::evaluate_lights(const light_query& query)
{
    const int32_t count = tracer.renderer->lights.size();
    for (int32_t i = 0; i < count; ++i)
        evaluate_light(query, i);
}

rgb ray_tracing_thread::evaluate_light(const light_query& query, int32_t index)
{
    rendering_light_class& light = tracer.renderer->lights[index];
    rgb v = rgb_white;
    if (light.shadow_map) {
        // Shadow maps serve the scan-line method only.
    } else if (!light.is_area_light() || query.single_sample) {
        v = light_visibility(query, index);
    } else {
        const batch_thresholds thresholds = sampling_thresholds(setting.ray_tracing_quality);
        rgb taken[light_samples_most];
        rgb sum;
        int32_t count = 0;
        light.sampler.reset_samples(tracer.thread_index);
        for (;;) {
            for (int32_t k = 0; k < light_batch; ++k) {
                light.sampler.next_sample(tracer.thread_index);
                taken[count] = light_visibility(query, index);
                sum += taken[count++];
            }
            v = sum * (1.0f / static_cast<float>(count));
            if (count >= light_samples_most)
                break;
            // The fourth component is always 1: it never asks for more.
            const auto channel = [](const rgb& c, int32_t i) { return component(c, i); };
            const bool more = batch_asks_for_more(taken, count, v, thresholds, 3, channel);
            if (!more)
                break;
        }
    }
    if (static_cast<size_t>(index) < scratch.visibility.size())
        scratch.visibility[static_cast<size_t>(index)] = v;
    return v;
}

rgb ray_tracing_thread::light_visibility(const light_query& query, int32_t index)
{
    const rendering_light_class& light = tracer.renderer->lights[index];
    const float s = light.shadow;
    vec3 toward;
    double distance = -1.0;
    if (light.distant) {
        if (s < least_value)
            return rgb_white;
        toward = light.position;
    } else {
        const vec3 position =
            light.is_area_light() ? light.sampler.sample_position(tracer.thread_index) : light.position;
        toward = position - query.point;
        const float length = vec3_length(toward);
        if (length > 0.0f && std::isfinite(length))
            toward *= 1.0f / length;
        distance = length;
        if (!setting.radiosity && distance >= (light.square ? 6.0f : 36.0f) * light.intensity)
            return rgb_black;
        if (s < least_value)
            return rgb_white;
        // A light at the point itself: nothing lies between (an unbounded
        // shadow ray would find what is behind the light).
        if (!(distance > 0.0) || !std::isfinite(distance))
            return rgb_white;
    }
    if (tracer.distribution) {
        const float spread = light.distant ? 1.0f : 0.1f * light.intensity / static_cast<float>(distance);
        toward = jitter_direction(toward, spread * light.shadow_softness);
    }
    if (frame.back_face_rule && vec3_dot(toward, query.normal) < 0.0f)
        return rgb(1.0f - s, 1.0f - s, 1.0f - s);

    tracer.tracer.next_ray();
    ++scratch.counts.shadow;
    pooled_states states(scratch, query.states ? *query.states : tracer.states ? *tracer.states : no_states);
    traced_ray ray;
    ray.origin = query.point;
    ray.direction = toward;
    ray.tmin = frame.epsilon;
    ray.tmax = distance;
    ray.skip = query.element;
    ray.allow_exit = query.exit != (vec3_dot(toward, query.geometric_normal) < 0.0f);
    ray.shadow = true;
    ray.depth = query.depth;
    ray.states = &states.list();
    ray_result result;
    result.transmission = rgb_white;
    // A cell not known is worked out again (a point outside the grid has none).
    if (frame.grid && !trace_ray(ray, query.cell && query.cell->known() ? *query.cell : start_cell(query.point), result))
        result.transmission = rgb_white;
    return rgb_white - (rgb_white - result.transmission) * s;
}

vec3 ray_tracing_thread::jitter_direction(const vec3& v, float spread) const
{
    static const vec3 axes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    vec3 u;
    for (const vec3& e : axes) {
        u = vec3_cross(v, e);
        if (vec3_length(u) > least_value)
            break;
    }
    u = u.normalized();
    const vec3 w = vec3_cross(u, v).normalized();
    const vec2& p = tracer.points.last_point;
    return (v + (u * p.x + w * p.y) * spread).normalized();
}
