/*
 * Implements a weighted list of joint bindings that keeps up to two entries inline and moves to an
 * exact-size heap array beyond that. Each entry owns one reference on its joint's skin handle:
 * counted_handle adds it, and the release and removal methods drop it. blend_transform composes
 * the bound joints into one matrix, caching the first full-weight frame per kind of thread.
 * store_paths records joints as paths so that resolve_paths can rebind the entries later.
 */
#include "scene/skin_binding_list.h"

#include "foundation/errors.h"
#include "foundation/list_template.h"
#include "foundation/ktthread_class.h"
#include "scene/figure_class.h"
#include "scene/joint_handle.h"
#include "scene/joint_path.h"
#include "scene/part_class.h"
#include "scene/shape_list.h"
#include "scene/stored_joint_paths.h"
#include "scene/world_matrices.h"

#include <cstring>
#include <new>

// Takes other's heap, stored paths and inline entries as they are. Other's count drops to zero, so
// its destructor releases none of the moved handles.
skin_binding_list::skin_binding_list(skin_binding_list&& other) noexcept
    : count_(other.count_), heap_(other.heap_), stored_paths_(other.stored_paths_)
{
    std::memcpy(inline_, other.inline_, sizeof inline_);
    other.count_ = 0;
    other.heap_ = nullptr;
    other.stored_paths_ = nullptr;
}

// Drops this list's references, heap and paths first, then takes other's the same way the move
// constructor does.
skin_binding_list& skin_binding_list::operator=(skin_binding_list&& other) noexcept
{
    if (this == &other)
        return *this;
    release_entries();
    delete[] heap_;
    delete stored_paths_;
    count_ = other.count_;
    heap_ = other.heap_;
    std::memcpy(inline_, other.inline_, sizeof inline_);
    stored_paths_ = other.stored_paths_;
    other.count_ = 0;
    other.heap_ = nullptr;
    other.stored_paths_ = nullptr;
    return *this;
}

// The copy gains references of its own, while the stored paths move to it, so this list no longer
// holds them and they are deleted only once.
skin_binding_list skin_binding_list::copy_taking_stored_paths() const
{
    skin_binding_list copy;
    copy.copy_entries(*this);
    copy.stored_paths_ = stored_paths_;
    stored_paths_ = nullptr;
    return copy;
}

skin_binding_list::~skin_binding_list()
{
    release_entries();
    delete[] heap_;
    delete stored_paths_;
}

part_class* skin_binding::joint() const
{
    return handle ? handle->part : nullptr;
}

namespace {

// A null joint gives a null handle; otherwise the reference added here belongs to the entry that
// stores the handle.
joint_handle* counted_handle(part_class* joint)
{
    if (!joint)
        return nullptr;
    joint_handle* handle = joint->skin_handle();
    handle->add_reference();
    return handle;
}

}  // namespace

// Count and storage are left as they are; clear and copy_entries reset them after calling this.
void skin_binding_list::release_entries()
{
    skin_binding* entries = items();
    for (int32_t i = 0; i < count_; ++i)
        if (entries[i].handle) {
            entries[i].handle->release_reference();
            entries[i].handle = nullptr;
        }
}

// The byte copy shares handle pointers with other, so each non-null handle gains its own reference
// at the end.
void skin_binding_list::copy_entries(const skin_binding_list& other)
{
    release_entries();
    skin_binding* heap = nullptr;
    if (other.heap_) {
        heap = new skin_binding[other.count_];
        std::memcpy(heap, other.heap_, sizeof(skin_binding) * other.count_);
    }
    delete[] heap_;
    heap_ = heap;
    if (!heap_)
        std::memcpy(inline_, other.inline_, sizeof inline_);
    count_ = other.count_;
    skin_binding* entries = items();
    for (int32_t i = 0; i < count_; ++i)
        if (entries[i].handle)
            entries[i].handle->add_reference();
}

skin_binding& skin_binding_list::entry(int32_t index)
{
    if (index < 0 || index >= count_)
        throw_index_error(731);
    return items()[index];
}

const skin_binding& skin_binding_list::entry(int32_t index) const
{
    if (index < 0 || index >= count_)
        throw_index_error(731);
    return items()[index];
}

// Up to two entries stay inline. The third and every later append reallocates the heap one entry
// larger, so count 2 with no heap gets a new heap of 3.
void skin_binding_list::append(part_class* joint, float weight)
{
    if (heap_ || count_ + 1 > 2) {
        skin_binding* heap = new skin_binding[count_ + 1];
        std::memcpy(heap, items(), sizeof(skin_binding) * count_);
        delete[] heap_;
        heap_ = heap;
    }
    items()[count_] = {counted_handle(joint), weight};
    ++count_;
}

// The new handle is counted before the old one is released, so rebinding an entry to its own joint
// never releases that handle before it is re-added.
void skin_binding_list::set_joint(int32_t index, part_class* joint)
{
    skin_binding& item = entry(index);
    joint_handle* handle = counted_handle(joint);
    if (item.handle)
        item.handle->release_reference();
    item.handle = handle;
}

void skin_binding_list::remove_at(int32_t index)
{
    if (index < 0 || index >= count_)
        throw_index_error(731);
    skin_binding* entries = items();
    if (entries[index].handle)
        entries[index].handle->release_reference();
    // Later entries shift down by one, and the storage is not shrunk.
    for (int32_t i = index + 1; i < count_; ++i)
        entries[i - 1] = entries[i];
    --count_;
}

void skin_binding_list::clear()
{
    release_entries();
    delete[] heap_;
    heap_ = nullptr;
    count_ = 0;
}

// A null shapes list makes every bound joint count as outside; entries without a joint are
// ignored.
bool skin_binding_list::binds_outside(const shape_list* shapes) const
{
    const skin_binding* entries = items();
    for (int32_t i = 0; i < count_; ++i) {
        const part_class* joint = entries[i].joint();
        if (joint && (!shapes || !joint->is_within_any(*shapes)))
            return true;
    }
    return false;
}

void skin_binding_list::remap_to_clones()
{
    skin_binding* entries = items();
    for (int32_t i = 0; i < count_; ++i) {
        part_class* joint = entries[i].joint();
        part_class* clone = joint ? as_part(joint->clone_mark) : nullptr;
        if (clone)
            set_joint(i, clone);
    }
}

// Takes ownership of paths; passing the pointer already held keeps it rather than deleting it.
void skin_binding_list::set_stored_paths(stored_joint_paths* paths)
{
    if (paths != stored_paths_)
        delete stored_paths_;
    stored_paths_ = paths;
}

void skin_binding_list::free_stored_paths()
{
    delete stored_paths_;
    stored_paths_ = nullptr;
}

// Compacts in place, keeping order, and returns how many entries named joint; passing null removes
// the entries that have no joint.
int32_t skin_binding_list::remove_joint(const part_class* joint)
{
    skin_binding* entries = items();
    int32_t kept = 0;
    for (int32_t i = 0; i < count_; ++i) {
        if (entries[i].joint() != joint)
            entries[kept++] = entries[i];
        else if (entries[i].handle)
            entries[i].handle->release_reference();
    }
    const int32_t removed = count_ - kept;
    count_ = kept;
    return removed;
}

namespace {

// The cache of the calling kind of thread and the figure's stamp for it.
skin_blend_cache* cache_for_thread(const part_class* joint, uint32_t& stamp)
{
    // Without a figure there is no stamp, so no cache is used.
    if (!joint->figure)
        return nullptr;
    ktthread_class* thread = current_thread();
    // Rendering threads use their own cache keyed by the render stamp; any other thread uses the
    // interface cache keyed by the pane matrix generation.
    if (thread != nullptr && thread->is_rendering_thread()) {
        stamp = joint->figure->render_stamp;
        return &joint->skin_cache_for_rendering;
    }
    stamp = joint->figure->pane_matrix_generation;
    return &joint->skin_cache_for_interface;
}

// The frame of the joint's children at the weight: T x Jw x W (Jw x W for a
// flat joint, which moves its siblings rather than its children).
mat4 first_binding_matrix(const part_class* joint, float weight)
{
    // Only a non-flat joint at full weight is cached; any other weight, or a flat joint, is
    // computed again on every call.
    const bool cacheable = weight == 1.0f && !(joint->has_joint() && joint->joint.flat_joint);
    uint32_t stamp = 0;
    skin_blend_cache* cache = cacheable ? cache_for_thread(joint, stamp) : nullptr;
    mat4 m;
    // A read that misses for this stamp falls through, and the fresh matrix is written back.
    if (cache && cache->read(stamp, m))
        return m;
    const mat4 jw = part_joint_matrix(joint, weight);
    const mat4 world = shape_world_matrix(joint, false);
    m = (joint->has_joint() && joint->joint.flat_joint) ? jw.product(world)
                                                        : joint->transformation.product(jw).product(world);
    if (cache)
        cache->write(stamp, m);
    return m;
}

}  // namespace

// The first entry with a joint supplies its full frame. Each later joint multiplies in W⁻¹ x Jw x
// W, its weighted joint motion taken in its own world frame. Fallback is returned when no entry
// has a joint, an empty list included.
mat4 skin_binding_list::blend_transform(const mat4& fallback) const
{
    const skin_binding* entries = items();
    bool found = false;
    mat4 m;
    for (int32_t i = 0; i < count_; ++i) {
        const part_class* joint = entries[i].joint();
        if (!joint)
            continue;
        if (!found) {
            m = first_binding_matrix(joint, entries[i].weight);
            found = true;
        } else {
            const mat4 world = shape_world_matrix(joint, false);
            m = m.product(world.inverse().product(part_joint_matrix(joint, entries[i].weight)).product(world));
        }
    }
    return found ? m : fallback;
}

// Entries whose handle remains but names no part are released and dropped; order is kept.
void skin_binding_list::remove_empty()
{
    skin_binding* entries = items();
    int32_t kept = 0;
    for (int32_t i = 0; i < count_; ++i) {
        if (entries[i].joint())
            entries[kept++] = entries[i];
        else if (entries[i].handle)
            entries[i].handle->release_reference();  // a cleared handle
    }
    count_ = kept;
}

void skin_binding_list::store_paths()
{
    // Joint paths count joint parts only, as the stored records do: a path
    // stays good when plain parts are added or removed around the joints.
    auto* paths = new stored_joint_paths;
    const skin_binding* entries = items();
    // Any exception deletes the partial set of paths and rethrows, so the stored paths held before
    // stay in place.
    try {
        for (int32_t i = 0; i < count_; ++i) {
            std::vector<int32_t> path;
            if (const part_class* joint = entries[i].joint()) {
                const shape_class* top = joint;
                while (top->parent())
                    top = top->parent();
                joint_path stored(joint, top);
                path.assign(stored.begin(), stored.end());
            }
            paths->paths.push_back(std::move(path));  // empty: names nothing
        }
    } catch (...) {
        delete paths;
        throw;
    }
    set_stored_paths(paths);
}

// Returns false, changing nothing, when no paths are stored. Otherwise entry i is rebound from
// path i, entries beyond the stored paths get a null joint, and remove_empty drops every entry
// left without one before the paths are freed.
bool skin_binding_list::resolve_paths(figure_class* figure, shape_class* root)
{
    if (!stored_paths_)
        return false;
    const auto& paths = stored_paths_->paths;
    for (int32_t i = 0; i < count_; ++i) {
        part_class* joint = nullptr;
        if (i < static_cast<int32_t>(paths.size())) {
            joint_path path;
            for (int32_t step : paths[static_cast<size_t>(i)])
                path.append(step);
            joint = path.resolve(figure, root);
        }
        set_joint(i, joint);
    }
    remove_empty();
    free_stored_paths();
    return true;
}
