#include "interfaces/stream_interface.h"

#include <new>
#include <typeinfo>

#include "foundation/stream_class.h"
#include "interfaces/interface_checks.h"
#include "interfaces/interface_factories.h"

stream_interface::~stream_interface()
{
    if (stream_)
        stream_->release_reference();
}

stream_interface* stream_interface::destroy(int32_t flags)
{
    this->~stream_interface();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

bool stream_interface::is_same_object(zolve_interface* other, void*)
{
    require_object(other, "streaminterface", __LINE__);
    return stream_ == dynamic_cast<stream_interface&>(*other).stream_;
}

stream_interface::stream_interface(stream_class* stream) : stream_(stream)
{
    if (stream_)
        stream_->add_reference();
}

void stream_interface::set_big_endian(bool big_endian, void*)
{
    big_endian_ = big_endian ? 1 : 0;
}

stream_interface* make_stream_interface(stream_class* stream, bool big_endian, figure_class* figure)
{
    auto* made = new stream_interface(stream);
    made->set_big_endian(big_endian);
    made->bind_figure(figure);
    made->AddRef();
    return made;
}
