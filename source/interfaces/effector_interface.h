#pragma once
// An effector component: the renderer hands it each rendering's context and
// the effect's settings, lets it work on every finished image and asks what
// it needs of the rendering. Positions 205 on follow the plug-in base.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/plugin_interface.h"

class stream_interface;

class __attribute__((visibility("default"))) effector_interface : public plugin_interface {
public:
    effector_interface() = default;

    // context: the rendering's context interface, not owned.
    virtual void begin_rendering(unknown_interface* context, stream_interface* settings,
                                 void* reserved = nullptr);                              // 205
    virtual void edit_settings(stream_interface* settings, void* reserved = nullptr);    // 206
    virtual void process_image(void* reserved = nullptr);                                // 207
    virtual void end_rendering(void* reserved = nullptr);                                // 208
    virtual void begin_frame(void* reserved = nullptr);                                  // 209
    virtual bool needs_ray_tracing(void* reserved = nullptr);                            // 210
    virtual bool needs_depth_buffer(void* reserved = nullptr);                           // 211
    virtual bool needs_real_colour_buffer(void* reserved = nullptr);                     // 212
    virtual void frame_complete(void* reserved = nullptr);                               // 213
    virtual void reserved_214(void* reserved = nullptr);
    virtual void reserved_215(void* reserved = nullptr);
    virtual void reserved_216(void* reserved = nullptr);
    virtual void reserved_217(void* reserved = nullptr);

protected:
    ~effector_interface() = default;
};
