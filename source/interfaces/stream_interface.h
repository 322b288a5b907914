#pragma once
// The host interface over one byte stream. It holds one counted reference
// on the stream, so removing a plug-in attribute while a plug-in still holds
// its stream leaves no dangling pointer. Bound to a figure, writes mark it
// modified. Positions from 206 come with the stream services.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/zolve_interface.h"

class figure_class;
class stream_class;

class __attribute__((visibility("default"))) stream_interface : public zolve_interface {
public:
    // Takes one reference on the stream.
    explicit stream_interface(stream_class* stream);
    stream_interface* destroy(int32_t flags) override;
    // True for another stream_interface over the same object; an interface of
    // another class raises std::bad_cast.
    bool is_same_object(zolve_interface* other, void* reserved = nullptr) override;

    virtual void set_big_endian(bool big_endian, void* reserved = nullptr);  // 205

    stream_class* stream() const { return stream_; }
    bool big_endian() const { return big_endian_ != 0; }
    figure_class* figure() const { return figure_; }
    void bind_figure(figure_class* figure) { figure_ = figure; }

protected:
    ~stream_interface();

private:
    uint8_t big_endian_ = 0;
    uint8_t end_of_stream_ = 0;
    stream_class* stream_;
    figure_class* figure_ = nullptr;
};
