/*
 * Keeps a newest-first list of camera snapshots: start seeds it once with the current view, push
 * discards the entries ahead of the current position before adding a new front entry, and clear
 * returns it to the unstarted state.
 */
#include "scene/view_history_class.h"

#include "scene/camera_class.h"

namespace {
camera_snapshot snapshot_of(const camera_class& camera)
{
    camera_snapshot snapshot;
    snapshot.position = *camera.position;
    snapshot.offset = *camera.offset;
    snapshot.rotation = *camera.rotation;
    snapshot.distance = *camera.distance;
    snapshot.zoom = *camera.zoom;
    return snapshot;
}
}  // namespace

void view_history_class::start(const camera_class& camera)
{
    if (position >= 0)
        return;
    entries.clear();
    position = -1;
    entries.append(snapshot_of(camera));
    position = 0;
}

void view_history_class::push(const camera_class& camera)
{
    while (position > 0) {
        --position;
        if (entries.count > 0)
            entries.remove_at(0);
    }
    entries.insert_at(0, snapshot_of(camera));
    position = 0;
    // Trimming from the back drops the oldest views first, so at most maximum_count are ever kept.
    while (entries.count > maximum_count)
        entries.remove_last();
}

void view_history_class::clear()
{
    entries.clear();
    position = -1;
}
