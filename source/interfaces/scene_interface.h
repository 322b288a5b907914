#pragma once
// The host interface over one figure. Least form: the figure it wraps
// (a plain pointer: the figure outlives the interface); its own positions
// from 205 come with the scene services.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/zolve_interface.h"

class figure_class;
class file_path_class;

class __attribute__((visibility("default"))) scene_interface : public zolve_interface {
public:
    explicit scene_interface(figure_class* figure);
    scene_interface* destroy(int32_t flags) override;
    // True for another scene_interface over the same object; an interface of
    // another class raises std::bad_cast.
    bool is_same_object(zolve_interface* other, void* reserved = nullptr) override;

    figure_class* figure() const { return figure_; }

    // File operations of the scene (positions 305, 306, 307, 444, 345 and 346
    // once the scene's position table is built; until then plain members). A
    // null or empty path asks in the Open or Save dialog; a cancelled dialog
    // is abort_error. Imports finish the current tool first and mark the
    // figure modified; the path used is reported to the script interface.
    // The option byte of import_shapes, when given and not 0, ignores the
    // stored hot spot.
    void import_shapes(const file_path_class* path, const uint8_t* ignore_hot_spot = nullptr);
    void import_dxf(const file_path_class* path, void* reserved = nullptr);
    void import_pose(const file_path_class* path, void* reserved = nullptr);
    void import_text(const file_path_class* path, void* reserved = nullptr);
    // The selected shapes as a pose file; without a path the dialog form.
    void export_pose(const file_path_class* path, void* reserved = nullptr);
    void export_pose_dialog(void* reserved = nullptr);

protected:
    ~scene_interface() = default;

private:
    figure_class* figure_;
};
