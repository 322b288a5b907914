#pragma once
// The host interface over one control grid. Least form: one counted
// reference on the grid (null allowed); its positions from 205 come with
// the grid services.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/zolve_interface.h"

class mesh_class;

class __attribute__((visibility("default"))) mesh_interface : public zolve_interface {
public:
    explicit mesh_interface(mesh_class* grid);
    mesh_interface* destroy(int32_t flags) override;
    // True for another mesh_interface over the same object; an interface of
    // another class raises std::bad_cast.
    bool is_same_object(zolve_interface* other, void* reserved = nullptr) override;

    mesh_class* grid() const { return grid_; }

protected:
    ~mesh_interface();

private:
    mesh_class* grid_;
};
