#pragma once
// The host interface over one tessellated grid. Least form: one counted
// reference on the grid (null allowed); its positions from 205 come with
// the grid services.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/zolve_interface.h"

class meshes_class;

class __attribute__((visibility("default"))) meshes_interface : public zolve_interface {
public:
    explicit meshes_interface(meshes_class* grid);
    meshes_interface* destroy(int32_t flags) override;
    // True for another meshes_interface over the same object; an interface of
    // another class raises std::bad_cast.
    bool is_same_object(zolve_interface* other, void* reserved = nullptr) override;

    meshes_class* grid() const { return grid_; }

protected:
    ~meshes_interface();

private:
    meshes_class* grid_;
};
