#pragma once
// The host interface over the joint and motion of one part. Least form:
// it holds one counted reference on the part, so a part deleted while a
// plug-in holds the interface stays readable; its positions from 205 come
// with the motion services.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/zolve_interface.h"

class part_class;

class __attribute__((visibility("default"))) motion_interface : public zolve_interface {
public:
    // Takes one reference on the part.
    explicit motion_interface(part_class* part);
    motion_interface* destroy(int32_t flags) override;
    // True for another motion_interface over the same object; an interface of
    // another class raises std::bad_cast.
    bool is_same_object(zolve_interface* other, void* reserved = nullptr) override;

    part_class* part() const { return part_; }

protected:
    ~motion_interface();

private:
    part_class* part_;
    int32_t cursor_ = 0;        // the walk over selected motion points
    int32_t update_depth_ = 0;  // open update brackets
};
