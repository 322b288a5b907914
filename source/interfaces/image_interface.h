#pragma once
// The host interface over one image. Least form: one counted reference on
// the image (null allowed) and the OpenGL context that drawing opens; its
// pixel positions from 205 come with the image services.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/zolve_interface.h"

class offscreen_class;

class __attribute__((visibility("default"))) image_interface : public zolve_interface {
public:
    explicit image_interface(offscreen_class* image);
    image_interface* destroy(int32_t flags) override;
    // True for another image_interface over the same object; an interface of
    // another class raises std::bad_cast.
    bool is_same_object(zolve_interface* other, void* reserved = nullptr) override;

    offscreen_class* image() const { return image_; }

protected:
    ~image_interface();

private:
    offscreen_class* image_;
    void* gl_context_ = nullptr;
};
