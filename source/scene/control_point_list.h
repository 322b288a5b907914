#pragma once
// The control points of a line object, with the line's closed flag.

#include <cstdint>

#include "scene/control_point_class.h"

class figure_class;
struct mat4;
class part_class;

class control_point_list {
public:
    control_point_list() = default;
    control_point_list(const control_point_list& other);
    control_point_list& operator=(const control_point_list& other);
    // Takes the other's points and fields; the other is left empty.
    control_point_list(control_point_list&& other) noexcept;
    control_point_list& operator=(control_point_list&& other) noexcept;
    ~control_point_list();

    int32_t count() const { return count_; }
    int32_t capacity() const { return capacity_; }
    bool grows_in_bulk() const { return grow_ != 0; }
    void set_grows_in_bulk(bool bulk) { grow_ = bulk ? 1 : 0; }
    bool closed() const { return closed_ != 0; }
    void set_closed(bool closed) { closed_ = closed ? 1 : 0; }
    // Saved and restored with the list; when not 0 the points are used without skin
    // deformation.
    int32_t extra_word() const { return extra_word_; }
    void set_extra_word(int32_t word) { extra_word_ = word; }

    // Checked access: an index outside the list throws 414.
    control_point_class& item(int32_t index);
    const control_point_class& item(int32_t index) const;
    control_point_class& operator[](int32_t index) { return items_[index]; }
    const control_point_class& operator[](int32_t index) const { return items_[index]; }
    control_point_class* begin() { return items_; }
    control_point_class* end() { return items_ + count_; }
    const control_point_class* begin() const { return items_; }
    const control_point_class* end() const { return items_ + count_; }

    void append(const control_point_class& point);
    // Appends copies of the other list's selected points.
    void append_selected(const control_point_list& other);
    void insert(int32_t index, const control_point_class& point);
    void remove(int32_t index);

    void reverse();
    // Every point by control_point_class::transform.
    void transform(const mat4& matrix);
    void collapse_to_centre();
    bool has_skin_bindings() const;
    // Turns every point's stored joint references into joints found from root and
    // frees them; true when some point had any.
    bool resolve_skin_references(figure_class* figure, part_class* root);
    // Builds the stored references of every point with bindings.
    void store_skin_references();

    // Copies count, grow flag and items (closed flag and extra word too).
    void assign(const control_point_list& other);
    void copy_items(const control_point_list& other);
    // Destroys every record; all five fields become zero.
    void destroy();
    // Room for capacity points, so that many appends copy the list once.
    void reserve(int32_t capacity);

private:
    void take(control_point_list& other) noexcept;

    int32_t count_ = 0;
    uint8_t grow_ = 0;
    control_point_class* items_ = nullptr;
    int32_t capacity_ = 0;
    uint8_t closed_ = 0;
    int32_t extra_word_ = 0;
};
