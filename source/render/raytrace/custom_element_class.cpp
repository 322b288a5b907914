/*
 * Lets an attribute component supply a shape's hits while asking it at most once per ray. On the
 * first call for a ray, intersect_custom stamps the thread's cache record with the ray id and
 * fills this element's slice of the thread's hit and value arrays from the component. On every
 * call it copies the cached hits that lie within tmin..tmax into the caller's records.
 * release_plugin_objects drops the references the element holds.
 */
#include "render/raytrace/custom_element_class.h"

#include <algorithm>

#include "interfaces/attribute_interface.h"
#include "render/raytrace/element_cache_records.h"
#include "render/raytrace/hit_record.h"
#include "render/raytrace/tracer_state.h"

int32_t custom_element_class::intersect_custom(const tracer_state& tracer, const vec3& origin,
                                               const vec3& direction, double tmin, double tmax,
                                               hit_record* hits) const
{
    custom_cache_record& record = tracer.cache->custom[cache_index];
    attribute_hit* cached = tracer.cache->custom_hits + first_hit;
    const int32_t capacity = std::max(most_hits, 0);
    if (record.ray_id != tracer.ray_id) {
        record.ray_id = tracer.ray_id;
        // The record is stamped and emptied before the early returns, so a component that is too
        // old, has no room or is absent is not asked again for this ray, and later calls answer 0.
        record.hit_count = 0;
        if (plugin_build < attribute_hits_build || capacity == 0 || plugin == nullptr)
            return 0;
        const int32_t room = std::max(values_per_hit, 0);
        attribute_value_pair* values = tracer.cache->custom_values + first_value;
        for (int32_t k = 0; k < capacity; ++k) {
            // Each hit gets its own run of room values in the element's value slice: with room 2,
            // hit 1 points at values 2 and 3.
            cached[k].values = values + k * room;
            cached[k].value_count = 0;
        }
        unknown_interface* thread_object =
            tracer.thread_index < static_cast<int32_t>(thread_objects.size()) ? thread_objects[tracer.thread_index]
                                                                               : nullptr;
        int32_t count = plugin->intersect_element(data, thread_object, local_to_world, world_to_local, origin,
                                                  direction, capacity, cached);
        // A component that answers more hits (or values) than it said it
        // gives would have the caller read and copy past its arrays.
        count = std::clamp(count, 0, capacity);
        for (int32_t k = 0; k < count; ++k)
            cached[k].value_count = std::clamp(cached[k].value_count, 0, room);
        record.hit_count = count;
    }
    int32_t first = 0, last = record.hit_count - 1;
    // Trims only from the ends: leading hits before tmin and trailing hits past tmax (a NaN
    // distance counts as outside). Hits in between are copied as they stand.
    while (first <= last && !(cached[first].distance >= tmin))
        ++first;
    while (last >= first && !(cached[last].distance <= tmax))
        --last;
    int32_t count = 0;
    for (int32_t k = first; k <= last; ++k) {
        const attribute_hit& from = cached[k];
        hit_record& hit = hits[count++];
        hit.distance = from.distance;
        hit.point = vec3(from.point[0], from.point[1], from.point[2]);
        hit.normal = vec3(from.normal[0], from.normal[1], from.normal[2]);
        hit.values = from.values;
        hit.value_count = from.value_count;
        hit.exit = 0;
    }
    return count;
}

void custom_element_class::release_plugin_objects()
{
    for (unknown_interface*& object : thread_objects) {
        if (object != nullptr)
            object->Release();
        object = nullptr;
    }
    if (data != nullptr)
        data->Release();
    data = nullptr;
}
