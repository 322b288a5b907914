/*
 * Picks the camera the figure looks through: the camera record of its camera joint when it has
 * one, else the camera list's current camera.
 */
#include "scene/current_camera.h"

#include "scene/camera_class.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"

camera_class& current_camera(figure_class& figure)
{
    return figure.camera_joint ? figure.camera_joint->camera : *figure.cameras.current_camera();
}

const camera_class& current_camera(const figure_class& figure)
{
    return figure.camera_joint ? figure.camera_joint->camera : *figure.cameras.current_camera();
}
