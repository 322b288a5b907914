/*
 * Keeps a figure's cameras as counted pointers. Each entry holds one reference, taken in
 * append_new and given back by remove_at, keep_first or delete_cameras, so a camera also held
 * elsewhere outlives its removal from the list.
 */
#include "scene/camera_list_class.h"

#include "scene/camera_class.h"

camera_list_class::camera_list_class(figure_class* owner) : figure(owner)
{
    reset();
}

camera_list_class::~camera_list_class()
{
    delete_cameras();
}

void camera_list_class::delete_cameras()
{
    // Gives back the list's reference of each camera, last first, and only then empties the array;
    // current is left for the caller to set.
    for (int32_t i = cameras.count - 1; i >= 0; --i)
        cameras.data()[i]->release_reference();
    cameras.clear();
}

void camera_list_class::reset()
{
    delete_cameras();
    current = 0;
    append_new();
}

camera_class& camera_list_class::append_new()
{
    camera_class* camera = new camera_class();
    // The list's reference is taken before the push, so a push that throws gives it back and the
    // new camera is not left without an owner.
    camera->add_reference();
    try {
        cameras.push_back(camera);
    } catch (...) {
        camera->release_reference();
        throw;
    }
    return *camera;
}

void camera_list_class::remove_at(int32_t index)
{
    camera_class* removed = cameras[index];
    cameras.remove_at(index);
    removed->release_reference();
}

void camera_list_class::keep_first()
{
    if (cameras.count == 0) {
        reset();
        return;
    }
    camera_class* first = cameras.data()[0];
    // The first camera keeps the reference it already had in the list; only the others are given
    // back.
    for (int32_t i = cameras.count - 1; i >= 1; --i)
        cameras.data()[i]->release_reference();
    cameras.clear();
    cameras.push_back(first);
    current = 0;
    first->view_history.clear();
}

void camera_list_class::scale_all(float factor)
{
    for (camera_class* camera : cameras)
        camera->scale(factor);
}
