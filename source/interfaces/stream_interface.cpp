/*
 * Forwards each plug-in call to the stream_class it holds by counted reference, after held
 * confirms the stream is there and any bound figure is still open. Fixed-size values go through
 * read_swapped and write_swapped, which reverse their bytes while the big-endian flag is set; raw
 * blocks, text and names pass unchanged. Calls that change content also run modified. It marks the
 * bound figure at once or, from another thread with an image window, posts the mark to the
 * user-interface thread. Whether a figure is open is judged by figure_still_open, under the
 * open-figure list lock, from the pointer and the generation saved by bind_figure.
 */
#include "interfaces/stream_interface.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <typeinfo>

#include "foundation/errors.h"
#include "foundation/ktthread_class.h"
#include "foundation/lock_guard.h"
#include "foundation/stream_class.h"
#include "interfaces/interface_checks.h"
#include "interfaces/interface_factories.h"
#include "platform/interface_thread_work.h"
#include "platform/window_class.h"
#include "scene/figure_class.h"

// Gives back the one reference the constructor took. An interface made over a null stream took
// none and releases none.
stream_interface::~stream_interface()
{
    if (stream_)
        stream_->release_reference();
}

// Runs the destructor, then frees the storage only when bit 0 of flags is set. With that bit
// clear, only destruction happens and the memory stays the caller's to free. The returned pointer
// equals this in both cases; after a freeing call it points at released memory.
stream_interface* stream_interface::destroy(int32_t flags)
{
    this->~stream_interface();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

// Identity is the stream pointer alone. Two interfaces over one stream match even when their byte
// order or bound figure differ, and two interfaces both made over null also match. other goes to
// require_object before the cast dereferences it.
bool stream_interface::is_same_object(zolve_interface* other, void*)
{
    require_object(other, "streaminterface", __LINE__);
    return stream_ == dynamic_cast<stream_interface&>(*other).stream_;
}

// A null stream is accepted here. Every later call that needs the stream then runs into the
// require_object check in held.
stream_interface::stream_interface(stream_class* stream) : stream_(stream)
{
    if (stream_)
        stream_->add_reference();
}

// Every reserved slot ends here. The error always carries this line, not the slot that was called,
// so all of them report the same place.
void stream_interface::not_implemented()
{
    throw zolve_error(940, "source/streaminterface", __LINE__);
}

namespace {

// Renderer threads ask too, while figures open and close.
bool figure_still_open(const figure_class* figure, uint32_t generation)
{
    // The lock stays held across is_open, so the open-figure list cannot change between the lookup
    // and the answer. The pointer and the generation saved at bind time go in together, so the
    // answer concerns the figure that was bound, not just an address.
    lock_guard hold(&open_figure_list_lock, "streaminterface", __LINE__);
    return figure_class::is_open(figure, generation);
}

}  // namespace

// Saves the figure's generation as it is now, and held and modified compare later calls against
// it. Passing null unbinds: the generation becomes 0 and both held and modified then skip the
// figure entirely. Rebinding replaces the pointer and the generation together.
void stream_interface::bind_figure(figure_class* figure)
{
    figure_ = figure;
    figure_generation_ = figure ? figure->generation : 0;
}

// Every operation that touches the stream calls this first. The stream check and the closed-figure
// check therefore run before any read, write or modified call. With figure_ null, the open check
// is skipped and the stream is returned directly.
stream_class& stream_interface::held()
{
    require_object(stream_, "source/streaminterface", __LINE__);
    // A plug-in may keep the interface past the figure: writing would mark
    // the freed figure modified.
    if (figure_ && !figure_still_open(figure_, figure_generation_))
        throw zolve_error(414, "source/streaminterface", __LINE__);
    return *stream_;
}

// A write from a renderer thread is marked on the user-interface thread,
// through the figure's image window, which goes with the figure.
void stream_interface::modified()
{
    if (!figure_)
        return;
    // The window is looked up only to choose a thread. A figure with no image window, or with a
    // window of another class, cannot be posted to.
    auto* window = dynamic_cast<window_class*>(figure_->image_window.get());
    // When off_main_thread is false, the mark is made right here. From another thread it is made
    // here only when there is no window to post to.
    if (!window || !off_main_thread()) {
        figure_->set_modified(false);
        return;
    }
    // Copies go into the posted work instead of this. The work therefore does not depend on this
    // interface still existing when the user-interface thread runs it.
    figure_class* figure = figure_;
    const uint32_t generation = figure_generation_;
    // The figure may close before the user-interface thread gets to it.
    on_interface_thread(window, [figure, generation] {
        if (figure_still_open(figure, generation))
            figure->set_modified(false);
    });
}

// Reads land in the caller's value first and are reversed there.
stream_interface* stream_interface::read_swapped(int32_t n, void* value)
{
    require_object(value, "source/streaminterface", __LINE__);
    // An eof_error from the stream passes straight through here without setting end_of_stream_;
    // only read records end of stream.
    held().read(n, value);
    // Example with the flag set on a little-endian host: stream bytes 00 00 01 02 arrive in value
    // and are reversed to 02 01 00 00, which reads as 258. With n of 1 the reverse changes
    // nothing.
    if (big_endian_) {
        auto* bytes = static_cast<uint8_t*>(value);
        std::reverse(bytes, bytes + n);
    }
    return this;
}

// Writes reverse a copy, so the caller's value stays as it was.
stream_interface* stream_interface::write_swapped(int32_t n, const void* value)
{
    // The pointer check runs before held and modified, so when it throws nothing has been marked.
    require_object(value, "source/streaminterface", __LINE__);
    stream_class& stream = held();
    // This comes after held, so a closed figure raises 414 before modified dereferences figure_.
    // It also comes before the write, so a write that throws still leaves the figure marked.
    modified();
    // The four-byte buffer fits every n the callers here pass, which is 1 or 4. memcpy copies
    // exactly n bytes from the caller.
    uint8_t bytes[4];
    std::memcpy(bytes, value, size_t(n));
    // Example with the flag set on a little-endian host: int32 258 sits in memory as 02 01 00 00
    // and is written to the stream as 00 00 01 02.
    if (big_endian_)
        std::reverse(bytes, bytes + n);
    stream.write(n, bytes);
    return this;
}

void stream_interface::set_big_endian(bool big_endian, void*)
{
    // The flag is stored as 0 or 1 in a byte. It affects the next fixed-size read or write and
    // changes nothing already in the stream.
    big_endian_ = big_endian ? 1 : 0;
}

bool stream_interface::is_big_endian_2(void*)
{
    return big_endian_ != 0;
}

stream_interface* stream_interface::read_long(int32_t* value, void*)
{
    return read_swapped(4, value);
}

stream_interface* stream_interface::read_unsigned_long(uint32_t* value, void*)
{
    return read_swapped(4, value);
}

stream_interface* stream_interface::read_short(int16_t* value, void*)
{
    return read_swapped(2, value);
}

stream_interface* stream_interface::read_char(char* value, void*)
{
    return read_swapped(1, value);
}

stream_interface* stream_interface::read(int32_t count, void* buffer, void*)
{
    // Raw blocks ignore the big-endian flag. This is the only place end_of_stream_ is set, and
    // nothing in this file clears it, so is_eof stays true even after a seek back.
    require_array(buffer, count, "source/streaminterface", __LINE__);
    try {
        held().read(count, buffer);
    } catch (const eof_error&) {
        end_of_stream_ = 1;
        throw;
    }
    return this;
}

stream_interface* stream_interface::skip(int32_t count, void*)
{
    // Only the position changes, so the figure is not marked, just as with seek.
    held().skip(count);
    return this;
}

stream_interface* stream_interface::write_long(const int32_t* value, void*)
{
    return write_swapped(4, value);
}

stream_interface* stream_interface::write_unsigned_long(const uint32_t* value, void*)
{
    return write_swapped(4, value);
}

stream_interface* stream_interface::write_char(const char* value, void*)
{
    return write_swapped(1, value);
}

stream_interface* stream_interface::write_text(const char* text, void*)
{
    // The text goes to the stream without any byte swapping. held runs before modified, so a
    // closed figure stops the call before anything is marked.
    stream_class& stream = held();
    modified();
    stream.write_text(text);
    return this;
}

stream_interface* stream_interface::write(int32_t count, const void* buffer, void*)
{
    require_array(buffer, count, "source/streaminterface", __LINE__);
    // Here the mark follows the write, so a block that the stream refuses by throwing leaves the
    // figure unmarked. write_swapped, write_text and set_name mark first.
    held().write(count, buffer);
    modified();
    return this;
}

stream_interface* stream_interface::seek(int32_t position, void*)
{
    // A change of position alone is not a change of content, so modified is not called.
    held().seek(position);
    return this;
}

stream_interface* stream_interface::set_length(int32_t length, void*)
{
    // Truncating or growing the stream changes content, so the figure is marked once the stream
    // has accepted the new length.
    held().set_length(length);
    modified();
    return this;
}

int32_t stream_interface::tell(void*)
{
    // tell and get_length are read-only queries and never call modified. They still go through
    // held, so both raise 414 once the bound figure has closed.
    return held().tell();
}

int32_t stream_interface::get_length(void*)
{
    return held().length();
}

stream_interface* stream_interface::read_int(int32_t* value)
{
    // read_int and read_unsigned_int do exactly what read_long and read_unsigned_long do; only the
    // slot they occupy differs.
    return read_swapped(4, value);
}

stream_interface* stream_interface::read_unsigned_int(uint32_t* value)
{
    return read_swapped(4, value);
}

stream_interface* stream_interface::read_unsigned_char(uint8_t* value)
{
    return read_swapped(1, value);
}

stream_interface* stream_interface::write_int(const int32_t* value)
{
    return write_swapped(4, value);
}

stream_interface* stream_interface::write_unsigned_int(const uint32_t* value)
{
    return write_swapped(4, value);
}

stream_interface* stream_interface::write_unsigned_char(const uint8_t* value)
{
    return write_swapped(1, value);
}

stream_interface* stream_interface::write_string(const char* text)
{
    // This takes the same path as write_text, including the modified mark.
    return write_text(text);
}

const char* stream_interface::get_full_path()
{
    // The pointer comes straight from the stream; this method makes no copy of it.
    return held().full_path();
}

bool stream_interface::is_eof()
{
    // This reports only the flag that read sets and does not ask the stream. Fixed-size reads that
    // hit the end therefore never make it true.
    return end_of_stream_ != 0;
}

const char* stream_interface::get_name(void*)
{
    // The non-empty result is name.text of the stream's own name; no copy is made here.
    const string_class& name = held().name;
    return name.empty() ? nullptr : name.text;
}

void stream_interface::set_name(const char* name, void*)
{
    stream_class& stream = held();
    // Renaming counts as a change, so the figure is marked before the new name is assigned.
    modified();
    stream.name.assign(name);
}

void stream_interface::reserved_233(void*)
{
    // Every reserved slot from 233 to 404 does only this: it calls not_implemented, which throws
    // 940 and never returns, so none of them can complete.
    not_implemented();
}
void stream_interface::reserved_234(void*)
{
    not_implemented();
}
void stream_interface::reserved_235(void*)
{
    not_implemented();
}
void stream_interface::reserved_236(void*)
{
    not_implemented();
}
void stream_interface::reserved_237(void*)
{
    not_implemented();
}
void stream_interface::reserved_238(void*)
{
    not_implemented();
}
void stream_interface::reserved_239(void*)
{
    not_implemented();
}
void stream_interface::reserved_240(void*)
{
    not_implemented();
}
void stream_interface::reserved_241(void*)
{
    not_implemented();
}
void stream_interface::reserved_242(void*)
{
    not_implemented();
}
void stream_interface::reserved_243(void*)
{
    not_implemented();
}
void stream_interface::reserved_244(void*)
{
    not_implemented();
}
void stream_interface::reserved_245(void*)
{
    not_implemented();
}
void stream_interface::reserved_246(void*)
{
    not_implemented();
}
void stream_interface::reserved_247(void*)
{
    not_implemented();
}
void stream_interface::reserved_248(void*)
{
    not_implemented();
}
void stream_interface::reserved_249(void*)
{
    not_implemented();
}
void stream_interface::reserved_250(void*)
{
    not_implemented();
}
void stream_interface::reserved_251(void*)
{
    not_implemented();
}
void stream_interface::reserved_252(void*)
{
    not_implemented();
}
void stream_interface::reserved_253(void*)
{
    not_implemented();
}
void stream_interface::reserved_254(void*)
{
    not_implemented();
}
void stream_interface::reserved_255(void*)
{
    not_implemented();
}
void stream_interface::reserved_256(void*)
{
    not_implemented();
}
void stream_interface::reserved_257(void*)
{
    not_implemented();
}
void stream_interface::reserved_258(void*)
{
    not_implemented();
}
void stream_interface::reserved_259(void*)
{
    not_implemented();
}
void stream_interface::reserved_260(void*)
{
    not_implemented();
}
void stream_interface::reserved_261(void*)
{
    not_implemented();
}
void stream_interface::reserved_262(void*)
{
    not_implemented();
}
void stream_interface::reserved_263(void*)
{
    not_implemented();
}
void stream_interface::reserved_264(void*)
{
    not_implemented();
}
void stream_interface::reserved_265(void*)
{
    not_implemented();
}
void stream_interface::reserved_266(void*)
{
    not_implemented();
}
void stream_interface::reserved_267(void*)
{
    not_implemented();
}
void stream_interface::reserved_268(void*)
{
    not_implemented();
}
void stream_interface::reserved_269(void*)
{
    not_implemented();
}
void stream_interface::reserved_270(void*)
{
    not_implemented();
}
void stream_interface::reserved_271(void*)
{
    not_implemented();
}
void stream_interface::reserved_272(void*)
{
    not_implemented();
}
void stream_interface::reserved_273(void*)
{
    not_implemented();
}
void stream_interface::reserved_274(void*)
{
    not_implemented();
}
void stream_interface::reserved_275(void*)
{
    not_implemented();
}
void stream_interface::reserved_276(void*)
{
    not_implemented();
}
void stream_interface::reserved_277(void*)
{
    not_implemented();
}
void stream_interface::reserved_278(void*)
{
    not_implemented();
}
void stream_interface::reserved_279(void*)
{
    not_implemented();
}
void stream_interface::reserved_280(void*)
{
    not_implemented();
}
void stream_interface::reserved_281(void*)
{
    not_implemented();
}
void stream_interface::reserved_282(void*)
{
    not_implemented();
}
void stream_interface::reserved_283(void*)
{
    not_implemented();
}
void stream_interface::reserved_284(void*)
{
    not_implemented();
}
void stream_interface::reserved_285(void*)
{
    not_implemented();
}
void stream_interface::reserved_286(void*)
{
    not_implemented();
}
void stream_interface::reserved_287(void*)
{
    not_implemented();
}
void stream_interface::reserved_288(void*)
{
    not_implemented();
}
void stream_interface::reserved_289(void*)
{
    not_implemented();
}
void stream_interface::reserved_290(void*)
{
    not_implemented();
}
void stream_interface::reserved_291(void*)
{
    not_implemented();
}
void stream_interface::reserved_292(void*)
{
    not_implemented();
}
void stream_interface::reserved_293(void*)
{
    not_implemented();
}
void stream_interface::reserved_294(void*)
{
    not_implemented();
}
void stream_interface::reserved_295(void*)
{
    not_implemented();
}
void stream_interface::reserved_296(void*)
{
    not_implemented();
}
void stream_interface::reserved_297(void*)
{
    not_implemented();
}
void stream_interface::reserved_298(void*)
{
    not_implemented();
}
void stream_interface::reserved_299(void*)
{
    not_implemented();
}
void stream_interface::reserved_300(void*)
{
    not_implemented();
}
void stream_interface::reserved_301(void*)
{
    not_implemented();
}
void stream_interface::reserved_302(void*)
{
    not_implemented();
}
void stream_interface::reserved_303(void*)
{
    not_implemented();
}
void stream_interface::reserved_304(void*)
{
    not_implemented();
}
void stream_interface::reserved_305(void*)
{
    not_implemented();
}
void stream_interface::reserved_306(void*)
{
    not_implemented();
}
void stream_interface::reserved_307(void*)
{
    not_implemented();
}
void stream_interface::reserved_308(void*)
{
    not_implemented();
}
void stream_interface::reserved_309(void*)
{
    not_implemented();
}
void stream_interface::reserved_310(void*)
{
    not_implemented();
}
void stream_interface::reserved_311(void*)
{
    not_implemented();
}
void stream_interface::reserved_312(void*)
{
    not_implemented();
}
void stream_interface::reserved_313(void*)
{
    not_implemented();
}
void stream_interface::reserved_314(void*)
{
    not_implemented();
}
void stream_interface::reserved_315(void*)
{
    not_implemented();
}
void stream_interface::reserved_316(void*)
{
    not_implemented();
}
void stream_interface::reserved_317(void*)
{
    not_implemented();
}
void stream_interface::reserved_318(void*)
{
    not_implemented();
}
void stream_interface::reserved_319(void*)
{
    not_implemented();
}
void stream_interface::reserved_320(void*)
{
    not_implemented();
}
void stream_interface::reserved_321(void*)
{
    not_implemented();
}
void stream_interface::reserved_322(void*)
{
    not_implemented();
}
void stream_interface::reserved_323(void*)
{
    not_implemented();
}
void stream_interface::reserved_324(void*)
{
    not_implemented();
}
void stream_interface::reserved_325(void*)
{
    not_implemented();
}
void stream_interface::reserved_326(void*)
{
    not_implemented();
}
void stream_interface::reserved_327(void*)
{
    not_implemented();
}
void stream_interface::reserved_328(void*)
{
    not_implemented();
}
void stream_interface::reserved_329(void*)
{
    not_implemented();
}
void stream_interface::reserved_330(void*)
{
    not_implemented();
}
void stream_interface::reserved_331(void*)
{
    not_implemented();
}
void stream_interface::reserved_332(void*)
{
    not_implemented();
}
void stream_interface::reserved_333(void*)
{
    not_implemented();
}
void stream_interface::reserved_334(void*)
{
    not_implemented();
}
void stream_interface::reserved_335(void*)
{
    not_implemented();
}
void stream_interface::reserved_336(void*)
{
    not_implemented();
}
void stream_interface::reserved_337(void*)
{
    not_implemented();
}
void stream_interface::reserved_338(void*)
{
    not_implemented();
}
void stream_interface::reserved_339(void*)
{
    not_implemented();
}
void stream_interface::reserved_340(void*)
{
    not_implemented();
}
void stream_interface::reserved_341(void*)
{
    not_implemented();
}
void stream_interface::reserved_342(void*)
{
    not_implemented();
}
void stream_interface::reserved_343(void*)
{
    not_implemented();
}
void stream_interface::reserved_344(void*)
{
    not_implemented();
}
void stream_interface::reserved_345(void*)
{
    not_implemented();
}
void stream_interface::reserved_346(void*)
{
    not_implemented();
}
void stream_interface::reserved_347(void*)
{
    not_implemented();
}
void stream_interface::reserved_348(void*)
{
    not_implemented();
}
void stream_interface::reserved_349(void*)
{
    not_implemented();
}
void stream_interface::reserved_350(void*)
{
    not_implemented();
}
void stream_interface::reserved_351(void*)
{
    not_implemented();
}
void stream_interface::reserved_352(void*)
{
    not_implemented();
}
void stream_interface::reserved_353(void*)
{
    not_implemented();
}
void stream_interface::reserved_354(void*)
{
    not_implemented();
}
void stream_interface::reserved_355(void*)
{
    not_implemented();
}
void stream_interface::reserved_356(void*)
{
    not_implemented();
}
void stream_interface::reserved_357(void*)
{
    not_implemented();
}
void stream_interface::reserved_358(void*)
{
    not_implemented();
}
void stream_interface::reserved_359(void*)
{
    not_implemented();
}
void stream_interface::reserved_360(void*)
{
    not_implemented();
}
void stream_interface::reserved_361(void*)
{
    not_implemented();
}
void stream_interface::reserved_362(void*)
{
    not_implemented();
}
void stream_interface::reserved_363(void*)
{
    not_implemented();
}
void stream_interface::reserved_364(void*)
{
    not_implemented();
}
void stream_interface::reserved_365(void*)
{
    not_implemented();
}
void stream_interface::reserved_366(void*)
{
    not_implemented();
}
void stream_interface::reserved_367(void*)
{
    not_implemented();
}
void stream_interface::reserved_368(void*)
{
    not_implemented();
}
void stream_interface::reserved_369(void*)
{
    not_implemented();
}
void stream_interface::reserved_370(void*)
{
    not_implemented();
}
void stream_interface::reserved_371(void*)
{
    not_implemented();
}
void stream_interface::reserved_372(void*)
{
    not_implemented();
}
void stream_interface::reserved_373(void*)
{
    not_implemented();
}
void stream_interface::reserved_374(void*)
{
    not_implemented();
}
void stream_interface::reserved_375(void*)
{
    not_implemented();
}
void stream_interface::reserved_376(void*)
{
    not_implemented();
}
void stream_interface::reserved_377(void*)
{
    not_implemented();
}
void stream_interface::reserved_378(void*)
{
    not_implemented();
}
void stream_interface::reserved_379(void*)
{
    not_implemented();
}
void stream_interface::reserved_380(void*)
{
    not_implemented();
}
void stream_interface::reserved_381(void*)
{
    not_implemented();
}
void stream_interface::reserved_382(void*)
{
    not_implemented();
}
void stream_interface::reserved_383(void*)
{
    not_implemented();
}
void stream_interface::reserved_384(void*)
{
    not_implemented();
}
void stream_interface::reserved_385(void*)
{
    not_implemented();
}
void stream_interface::reserved_386(void*)
{
    not_implemented();
}
void stream_interface::reserved_387(void*)
{
    not_implemented();
}
void stream_interface::reserved_388(void*)
{
    not_implemented();
}
void stream_interface::reserved_389(void*)
{
    not_implemented();
}
void stream_interface::reserved_390(void*)
{
    not_implemented();
}
void stream_interface::reserved_391(void*)
{
    not_implemented();
}
void stream_interface::reserved_392(void*)
{
    not_implemented();
}
void stream_interface::reserved_393(void*)
{
    not_implemented();
}
void stream_interface::reserved_394(void*)
{
    not_implemented();
}
void stream_interface::reserved_395(void*)
{
    not_implemented();
}
void stream_interface::reserved_396(void*)
{
    not_implemented();
}
void stream_interface::reserved_397(void*)
{
    not_implemented();
}
void stream_interface::reserved_398(void*)
{
    not_implemented();
}
void stream_interface::reserved_399(void*)
{
    not_implemented();
}
void stream_interface::reserved_400(void*)
{
    not_implemented();
}
void stream_interface::reserved_401(void*)
{
    not_implemented();
}
void stream_interface::reserved_402(void*)
{
    not_implemented();
}
void stream_interface::reserved_403(void*)
{
    not_implemented();
}
void stream_interface::reserved_404(void*)
{
    // Position 404 is the last slot this class implements.
    not_implemented();
}

stream_interface* make_stream_interface(stream_class* stream, bool big_endian, figure_class* figure)
{
    // If new throws, no reference has been taken on the stream yet.
    auto* made = new stream_interface(stream);
    made->set_big_endian(big_endian);
    made->bind_figure(figure);
    // The byte order and figure are set before AddRef hands the object out, so the caller's first
    // call already sees both. add_reference in the constructor covers the stream, while this
    // reference covers the interface itself.
    made->AddRef();
    return made;
}
