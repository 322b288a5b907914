#pragma once
// The host interface over one figure. Least form: the figure it wraps
// (a plain pointer: the figure outlives the interface); its own positions
// from 205 come with the scene services.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/zolve_interface.h"

class figure_class;

class scene_interface : public zolve_interface {
public:
    explicit scene_interface(figure_class* figure);
    scene_interface* destroy(int32_t flags) override;
    // True for another scene_interface over the same object; an interface of
    // another class raises std::bad_cast.
    bool is_same_object(zolve_interface* other, void* reserved = nullptr) override;

    figure_class* figure() const { return figure_; }

protected:
    ~scene_interface() = default;

private:
    figure_class* figure_;
};
