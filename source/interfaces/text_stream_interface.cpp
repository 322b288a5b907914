/*
 * Wraps a host text stream for plug-ins: each call checks that a stream is held, forwards to it
 * and usually returns this, so calls can be chained. Line and word reads go through
 * read_into_buffer. It stores the text in a heap buffer the interface owns, hands back a pointer
 * into that buffer, and records the end of the stream before passing the eof_error on. Values to
 * be written arrive by pointer and are checked for null first. Raw reads, seeks and the path go to
 * the byte stream beneath the text stream. The 78 reserved entries all raise error 940, and
 * make_text_stream_interface builds an instance already holding one reference for its caller.
 */
#include "interfaces/text_stream_interface.h"

#include <new>
#include <typeinfo>

#include "foundation/errors.h"
#include "foundation/stream_class.h"
#include "foundation/string_class.h"
#include "foundation/text_stream_class.h"
#include "foundation/vec3.h"
#include "interfaces/interface_checks.h"
#include "interfaces/interface_factories.h"

// The last line or word read.
struct text_stream_interface::text_buffer {
    // The pointers that read_line and read_word hand out point into this string. They stay
    // meaningful only until the next read through this interface refills it or destroy frees the
    // buffer.
    string_class text;
};

// The buffer is allocated here and freed only in the destructor, so each interface owns one buffer
// for its whole life. text_ is stored as given, and a null value is rejected later by
// require_object in held().
text_stream_interface::text_stream_interface(text_stream_class* text) : text_(text), buffer_(new text_buffer) {}

text_stream_interface::~text_stream_interface()
{
    delete buffer_;
}

text_stream_interface* text_stream_interface::destroy(int32_t flags)
{
    // Running the destructor in place frees the text buffer. The object's own storage goes to
    // ::operator delete only when bit 1 of flags is set; with flags 0 it is left for the caller.
    this->~text_stream_interface();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

bool text_stream_interface::is_same_object(zolve_interface* other, void*)
{
    require_object(other, "textstreaminterface", __LINE__);
    // The reference dynamic_cast throws std::bad_cast when other is another interface class.
    // Otherwise two separate wrappers count as the same object when they wrap the same text stream
    // pointer.
    return text_ == dynamic_cast<text_stream_interface&>(*other).text_;
}

void text_stream_interface::not_implemented()
{
    // Every reserved entry below lands here, so calling any of them raises error 940 instead of
    // returning.
    throw zolve_error(940, "source/textstreaminterface", __LINE__);
}

text_stream_class& text_stream_interface::held()
{
    // Every use of text_ below goes through this guard, which rejects a null stream before
    // anything reaches it.
    require_object(text_, "source/textstreaminterface", __LINE__);
    return *text_;
}

template <typename Read> const char* text_stream_interface::read_into_buffer(Read read)
{
    text_stream_class& text = held();
    // The lambda fills buffer_->text. eof_error is caught only to set the flag and rethrow, so the
    // caller still gets the exception and is_eof reports true afterwards.
    try {
        read(text);
    } catch (const eof_error&) {
        end_of_stream_ = 1;
        throw;
    }
    // An empty result becomes nullptr rather than an empty string. For example, a blank line read
    // by read_line yields out == nullptr, so callers must test for null, not for length zero.
    return buffer_->text.empty() ? nullptr : buffer_->text.text;
}

text_stream_interface* text_stream_interface::read_line(const char*& out, void*)
{
    // out is assigned only after a successful read. When eof_error propagates, out keeps whatever
    // value the caller put there.
    out = read_into_buffer([this](text_stream_class& text) { text.read_line(&buffer_->text); });
    return this;
}

text_stream_interface* text_stream_interface::skip_line(void*)
{
    // This reads into the same buffer as read_line and discards the pointer. It still overwrites
    // the text that pointers from earlier reads point into.
    read_into_buffer([this](text_stream_class& text) { text.read_line(&buffer_->text); });
    return this;
}

text_stream_interface* text_stream_interface::new_line(void*)
{
    held().new_line();
    return this;
}

text_stream_interface* text_stream_interface::indent(void*)
{
    held().indent();
    return this;
}

text_stream_interface* text_stream_interface::write_line(const char* text, void*)
{
    held().write_line(text);
    return this;
}

text_stream_interface* text_stream_interface::write_text_line(const char* text, void*)
{
    held().write_text_line(text);
    return this;
}

int32_t text_stream_interface::call(int32_t (*function)(text_stream_interface* text))
{
    // A null function is rejected before it is called with this interface, and its result comes
    // back unchanged. The stream is not checked here, so the function meets a missing stream only
    // through its own calls.
    require_object(reinterpret_cast<const void*>(function), "source/textstreaminterface", __LINE__);
    return function(this);
}

text_stream_interface* text_stream_interface::write_vec3(const vec3* value)
{
    // Each typed writer checks its pointer before calling held(), so a null value is reported even
    // when no stream is held.
    require_object(value, "source/textstreaminterface", __LINE__);
    held().write_vec3(*value);
    return this;
}

text_stream_interface* text_stream_interface::write_char(const char* value)
{
    require_object(value, "source/textstreaminterface", __LINE__);
    held().write_char(*value);
    return this;
}

text_stream_interface* text_stream_interface::write_int(const int32_t* value)
{
    require_object(value, "source/textstreaminterface", __LINE__);
    held().write_int(*value);
    return this;
}

text_stream_interface* text_stream_interface::write_float(const float* value)
{
    require_object(value, "source/textstreaminterface", __LINE__);
    held().write_float(*value);
    return this;
}

text_stream_interface* text_stream_interface::write(const char* text)
{
    held().write(text);
    return this;
}

void text_stream_interface::indent_more(void*)
{
    held().indent_more();
}

void text_stream_interface::indent_less(void*)
{
    held().indent_less();
}

char text_stream_interface::read_char(void*)
{
    return held().read_char();
}

void text_stream_interface::unread_char(void*)
{
    held().unread_char();
}

bool text_stream_interface::always_false(void*)
{
    // This answers false without consulting the stream and works even when no stream is held.
    return false;
}

void text_stream_interface::read(int32_t count, void* buffer, void*)
{
    // require_array checks buffer against count before the byte read. The read then goes straight
    // to the stream object beneath the text stream, not through a text_stream_class method.
    require_array(buffer, count, "source/textstreaminterface", __LINE__);
    held().stream->read(count, buffer);
}

void text_stream_interface::seek(int32_t position, void*)
{
    // Moving the position does not touch end_of_stream_, so once an end has been met, is_eof stays
    // true after seeking back.
    held().stream->seek(position);
    // A character pushed back belongs to the old place (after a lone CR).
    held().pushed_back = 0;
}

const char* text_stream_interface::get_full_path()
{
    return held().stream->full_path();
}

bool text_stream_interface::is_eof()
{
    // This is true only after a line or word read hit eof_error. read_char, read and seek never
    // set or clear the flag in this file.
    return end_of_stream_ != 0;
}

const char* text_stream_interface::read_word(const char*& out, void*)
{
    // Unlike read_line, this returns the buffer pointer itself as well as storing it in out, so
    // the result can be tested directly.
    out = read_into_buffer([this](text_stream_class& text) { text.read_word(buffer_->text); });
    return out;
}

void text_stream_interface::reserved_227(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_228(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_229(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_230(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_231(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_232(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_233(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_234(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_235(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_236(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_237(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_238(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_239(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_240(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_241(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_242(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_243(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_244(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_245(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_246(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_247(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_248(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_249(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_250(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_251(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_252(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_253(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_254(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_255(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_256(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_257(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_258(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_259(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_260(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_261(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_262(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_263(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_264(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_265(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_266(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_267(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_268(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_269(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_270(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_271(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_272(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_273(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_274(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_275(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_276(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_277(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_278(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_279(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_280(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_281(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_282(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_283(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_284(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_285(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_286(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_287(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_288(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_289(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_290(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_291(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_292(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_293(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_294(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_295(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_296(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_297(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_298(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_299(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_300(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_301(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_302(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_303(void*)
{
    not_implemented();
}
void text_stream_interface::reserved_304(void*)
{
    not_implemented();
}

text_stream_interface* make_text_stream_interface(text_stream_class* text)
{
    // The object is handed out already holding the one reference that AddRef takes here, and
    // releasing it is left to the caller.
    auto* made = new text_stream_interface(text);
    made->AddRef();
    return made;
}
