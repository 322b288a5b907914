#pragma once
// A figure plug-in: a command on the figure's own pop-up menu.
// It runs on the active scene. Positions 205 on follow the plug-in base.
//
// Plug-in binary interface header: it includes nothing of ours.

#include "interfaces/plugin_interface.h"

class scene_interface;

class __attribute__((visibility("default"))) figure_interface : public plugin_interface {
public:
    virtual void run_on_scene(scene_interface* scene, void* reserved = nullptr);  // 205

protected:
    figure_interface() = default;
    ~figure_interface() = default;
};
