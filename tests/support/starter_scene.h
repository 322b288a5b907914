#pragma once
// A figure to render through the starter: its default camera, a small
// image without background, and the grey sphere of the shading checks
// around the camera's target under one distant light.

#include "platform/offscreen_class.h"
#include "scene/camera_class.h"
#include "scene/distant_light_record.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/rendering_settings_record.h"
#include "scene/shape_edits.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "support/covered_pixels.h"

struct starter_scene {
    starter_scene()
    {
        surface_start_up();
        setting.width = 80;
        setting.height = 60;
        setting.show_background = false;
        const camera_class& camera = *figure.cameras.current_camera();
        eye = camera.eye_point();
        target = camera.target_point();
    }

    // A grey sphere (0.6, no highlight) around the camera's target.
    sphere_class* add_grey_sphere()
    {
        auto* sphere = new sphere_class(&figure);
        sphere->transformation = mat4(0.2f * vec3_length(target - eye)) * mat4(target);
        auto* surface = new texture_class();
        surface->highlight = 0.0f;
        sphere->surface = surface;
        set_shape_base_color(sphere, rgb(0.6f, 0.6f, 0.6f), 1.0f);
        figure.root_part->insert_child(sphere, -1);
        return sphere;
    }
    // The one distant light: intensity 1, ambient 0.2, from the direction.
    void light_from(const vec3& towards_light)
    {
        distant_light_record& light = figure.distant_lights[0];
        light.direction = towards_light.normalized();
        light.intensity = 1.0f;
        light.ambient = 0.2f;
    }
    uint32_t centre_pixel() const
    {
        return figure.rendered_image->get_pixel(setting.width / 2, setting.height / 2);
    }
    int32_t covered_pixels() const { return ::covered_pixels(*figure.rendered_image); }

    figure_class figure;
    rendering_settings_record setting;
    vec3 eye, target;
};
