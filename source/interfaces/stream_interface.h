/*
 * Declares the plug-in-visible stream class. Its virtual methods, numbered 205 to 404 in the
 * trailing comments, form the table a compiled plug-in calls by position, while the non-virtual
 * accessors and bind_figure serve host code. Its own state is five fields: a byte-order flag, an
 * end-of-stream flag, the counted stream pointer, and the figure pointer paired with the
 * generation saved when it was bound. The private helpers held, modified, read_swapped and
 * write_swapped carry the checks and the byte swapping that the public operations share.
 */
#pragma once
// The host interface over one byte stream. It holds one counted reference
// on the stream, so removing a plug-in attribute while a plug-in still holds
// its stream leaves no dangling pointer. Bound to a figure, writes mark it
// modified. Once that figure closes, the interface answers 414 instead of
// reaching the stream of a closed document or the freed figure. With the
// big-endian flag, 2- and 4-byte values are reversed on their way between
// the caller and the stream (the caller's values never change); single
// bytes, texts and raw blocks never are.
//
// Positions 222-230 take no trailing reserved pointer.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/zolve_interface.h"

// Forward declarations are enough because the class holds only pointers to these types and its
// inline accessors only return them. A plug-in including this header does not need their
// definitions.
class figure_class;
class stream_class;

// Default visibility exports the class and its virtual table from the shared library even in a
// build that hides symbols by default.
class __attribute__((visibility("default"))) stream_interface : public zolve_interface {
public:
    // Takes one reference on the stream.
    explicit stream_interface(stream_class* stream);
    // Bit 0 of flags decides whether the storage is freed after destruction. The returned pointer
    // must not be used after a freeing call.
    stream_interface* destroy(int32_t flags) override;
    // True for another stream_interface over the same object; an interface of
    // another class raises std::bad_cast.
    bool is_same_object(zolve_interface* other, void* reserved = nullptr) override;

    // Declaration order from here down fixes each virtual's position, as given in the trailing
    // numbers. Inserting, removing or reordering any one of them moves every later position that a
    // compiled plug-in calls through. The flag set here applies only to fixed-size reads and
    // writes.
    virtual void set_big_endian(bool big_endian, void* reserved = nullptr);  // 205
    // The stream's byte order (103 is the host's).
    virtual bool is_big_endian_2(void* reserved = nullptr);                                      // 206
    // Readers 207 to 210 fill value with 4, 4, 2 and 1 bytes from the stream, reversed when the
    // flag is set.
    virtual stream_interface* read_long(int32_t* value, void* reserved = nullptr);               // 207
    virtual stream_interface* read_unsigned_long(uint32_t* value, void* reserved = nullptr);     // 208
    virtual stream_interface* read_short(int16_t* value, void* reserved = nullptr);              // 209
    virtual stream_interface* read_char(char* value, void* reserved = nullptr);                  // 210
    // At the end of the stream sets the end-of-stream flag, then throws eof_error on.
    virtual stream_interface* read(int32_t count, void* buffer, void* reserved = nullptr);       // 211
    // Hands count to the stream's own skip and does not mark the figure.
    virtual stream_interface* skip(int32_t count, void* reserved = nullptr);                     // 212
    // Writers 213 to 215 write a copy of the value, swapped when the flag is set, and mark the
    // bound figure before the write.
    virtual stream_interface* write_long(const int32_t* value, void* reserved = nullptr);        // 213
    virtual stream_interface* write_unsigned_long(const uint32_t* value, void* reserved = nullptr);  // 214
    virtual stream_interface* write_char(const char* value, void* reserved = nullptr);           // 215
    // The text is never swapped and the figure is marked. Position 228 does the same thing.
    virtual stream_interface* write_text(const char* text, void* reserved = nullptr);            // 216
    // The block is never swapped, and the figure is marked only after the stream accepts it.
    virtual stream_interface* write(int32_t count, const void* buffer, void* reserved = nullptr);  // 217
    // Seeking neither changes content nor marks the figure.
    virtual stream_interface* seek(int32_t position, void* reserved = nullptr);                  // 218
    // The figure is marked after the stream takes the new length.
    virtual stream_interface* set_length(int32_t length, void* reserved = nullptr);              // 219
    // Both queries go through held, so they still raise 414 after the bound figure closes.
    virtual int32_t tell(void* reserved = nullptr);                                              // 220
    virtual int32_t get_length(void* reserved = nullptr);                                        // 221
    // Positions 222 to 224 act as 207, 208 and 210 do, with 224 reading one unsigned byte.
    virtual stream_interface* read_int(int32_t* value);                                          // 222
    virtual stream_interface* read_unsigned_int(uint32_t* value);                                // 223
    virtual stream_interface* read_unsigned_char(uint8_t* value);                                // 224
    // Positions 225 to 227 act as 213 to 215 do, with the same marking and swapping.
    virtual stream_interface* write_int(const int32_t* value);                                   // 225
    virtual stream_interface* write_unsigned_int(const uint32_t* value);                         // 226
    virtual stream_interface* write_unsigned_char(const uint8_t* value);                         // 227
    // Same effect as write_text at 216.
    virtual stream_interface* write_string(const char* text);                                    // 228
    // A file stream's full path; null for every other stream.
    virtual const char* get_full_path();                                                         // 229
    // True only after read at 211 met the end of the stream. The fixed-size readers, skip and seek
    // leave the flag alone.
    virtual bool is_eof();                                                                       // 230
    // Null when the name is empty.
    virtual const char* get_name(void* reserved = nullptr);                                      // 231
    // Marks the bound figure, then assigns the name.
    virtual void set_name(const char* name, void* reserved = nullptr);                           // 232
    // Each slot from 233 to 404 is a real virtual function, so the table has an entry for every
    // number. A plug-in calling any of them gets error 940.
    virtual void reserved_233(void* reserved = nullptr);
    virtual void reserved_234(void* reserved = nullptr);
    virtual void reserved_235(void* reserved = nullptr);
    virtual void reserved_236(void* reserved = nullptr);
    virtual void reserved_237(void* reserved = nullptr);
    virtual void reserved_238(void* reserved = nullptr);
    virtual void reserved_239(void* reserved = nullptr);
    virtual void reserved_240(void* reserved = nullptr);
    virtual void reserved_241(void* reserved = nullptr);
    virtual void reserved_242(void* reserved = nullptr);
    virtual void reserved_243(void* reserved = nullptr);
    virtual void reserved_244(void* reserved = nullptr);
    virtual void reserved_245(void* reserved = nullptr);
    virtual void reserved_246(void* reserved = nullptr);
    virtual void reserved_247(void* reserved = nullptr);
    virtual void reserved_248(void* reserved = nullptr);
    virtual void reserved_249(void* reserved = nullptr);
    virtual void reserved_250(void* reserved = nullptr);
    virtual void reserved_251(void* reserved = nullptr);
    virtual void reserved_252(void* reserved = nullptr);
    virtual void reserved_253(void* reserved = nullptr);
    virtual void reserved_254(void* reserved = nullptr);
    virtual void reserved_255(void* reserved = nullptr);
    virtual void reserved_256(void* reserved = nullptr);
    virtual void reserved_257(void* reserved = nullptr);
    virtual void reserved_258(void* reserved = nullptr);
    virtual void reserved_259(void* reserved = nullptr);
    virtual void reserved_260(void* reserved = nullptr);
    virtual void reserved_261(void* reserved = nullptr);
    virtual void reserved_262(void* reserved = nullptr);
    virtual void reserved_263(void* reserved = nullptr);
    virtual void reserved_264(void* reserved = nullptr);
    virtual void reserved_265(void* reserved = nullptr);
    virtual void reserved_266(void* reserved = nullptr);
    virtual void reserved_267(void* reserved = nullptr);
    virtual void reserved_268(void* reserved = nullptr);
    virtual void reserved_269(void* reserved = nullptr);
    virtual void reserved_270(void* reserved = nullptr);
    virtual void reserved_271(void* reserved = nullptr);
    virtual void reserved_272(void* reserved = nullptr);
    virtual void reserved_273(void* reserved = nullptr);
    virtual void reserved_274(void* reserved = nullptr);
    virtual void reserved_275(void* reserved = nullptr);
    virtual void reserved_276(void* reserved = nullptr);
    virtual void reserved_277(void* reserved = nullptr);
    virtual void reserved_278(void* reserved = nullptr);
    virtual void reserved_279(void* reserved = nullptr);
    virtual void reserved_280(void* reserved = nullptr);
    virtual void reserved_281(void* reserved = nullptr);
    virtual void reserved_282(void* reserved = nullptr);
    virtual void reserved_283(void* reserved = nullptr);
    virtual void reserved_284(void* reserved = nullptr);
    virtual void reserved_285(void* reserved = nullptr);
    virtual void reserved_286(void* reserved = nullptr);
    virtual void reserved_287(void* reserved = nullptr);
    virtual void reserved_288(void* reserved = nullptr);
    virtual void reserved_289(void* reserved = nullptr);
    virtual void reserved_290(void* reserved = nullptr);
    virtual void reserved_291(void* reserved = nullptr);
    virtual void reserved_292(void* reserved = nullptr);
    virtual void reserved_293(void* reserved = nullptr);
    virtual void reserved_294(void* reserved = nullptr);
    virtual void reserved_295(void* reserved = nullptr);
    virtual void reserved_296(void* reserved = nullptr);
    virtual void reserved_297(void* reserved = nullptr);
    virtual void reserved_298(void* reserved = nullptr);
    virtual void reserved_299(void* reserved = nullptr);
    virtual void reserved_300(void* reserved = nullptr);
    virtual void reserved_301(void* reserved = nullptr);
    virtual void reserved_302(void* reserved = nullptr);
    virtual void reserved_303(void* reserved = nullptr);
    virtual void reserved_304(void* reserved = nullptr);
    virtual void reserved_305(void* reserved = nullptr);
    virtual void reserved_306(void* reserved = nullptr);
    virtual void reserved_307(void* reserved = nullptr);
    virtual void reserved_308(void* reserved = nullptr);
    virtual void reserved_309(void* reserved = nullptr);
    virtual void reserved_310(void* reserved = nullptr);
    virtual void reserved_311(void* reserved = nullptr);
    virtual void reserved_312(void* reserved = nullptr);
    virtual void reserved_313(void* reserved = nullptr);
    virtual void reserved_314(void* reserved = nullptr);
    virtual void reserved_315(void* reserved = nullptr);
    virtual void reserved_316(void* reserved = nullptr);
    virtual void reserved_317(void* reserved = nullptr);
    virtual void reserved_318(void* reserved = nullptr);
    virtual void reserved_319(void* reserved = nullptr);
    virtual void reserved_320(void* reserved = nullptr);
    virtual void reserved_321(void* reserved = nullptr);
    virtual void reserved_322(void* reserved = nullptr);
    virtual void reserved_323(void* reserved = nullptr);
    virtual void reserved_324(void* reserved = nullptr);
    virtual void reserved_325(void* reserved = nullptr);
    virtual void reserved_326(void* reserved = nullptr);
    virtual void reserved_327(void* reserved = nullptr);
    virtual void reserved_328(void* reserved = nullptr);
    virtual void reserved_329(void* reserved = nullptr);
    virtual void reserved_330(void* reserved = nullptr);
    virtual void reserved_331(void* reserved = nullptr);
    virtual void reserved_332(void* reserved = nullptr);
    virtual void reserved_333(void* reserved = nullptr);
    virtual void reserved_334(void* reserved = nullptr);
    virtual void reserved_335(void* reserved = nullptr);
    virtual void reserved_336(void* reserved = nullptr);
    virtual void reserved_337(void* reserved = nullptr);
    virtual void reserved_338(void* reserved = nullptr);
    virtual void reserved_339(void* reserved = nullptr);
    virtual void reserved_340(void* reserved = nullptr);
    virtual void reserved_341(void* reserved = nullptr);
    virtual void reserved_342(void* reserved = nullptr);
    virtual void reserved_343(void* reserved = nullptr);
    virtual void reserved_344(void* reserved = nullptr);
    virtual void reserved_345(void* reserved = nullptr);
    virtual void reserved_346(void* reserved = nullptr);
    virtual void reserved_347(void* reserved = nullptr);
    virtual void reserved_348(void* reserved = nullptr);
    virtual void reserved_349(void* reserved = nullptr);
    virtual void reserved_350(void* reserved = nullptr);
    virtual void reserved_351(void* reserved = nullptr);
    virtual void reserved_352(void* reserved = nullptr);
    virtual void reserved_353(void* reserved = nullptr);
    virtual void reserved_354(void* reserved = nullptr);
    virtual void reserved_355(void* reserved = nullptr);
    virtual void reserved_356(void* reserved = nullptr);
    virtual void reserved_357(void* reserved = nullptr);
    virtual void reserved_358(void* reserved = nullptr);
    virtual void reserved_359(void* reserved = nullptr);
    virtual void reserved_360(void* reserved = nullptr);
    virtual void reserved_361(void* reserved = nullptr);
    virtual void reserved_362(void* reserved = nullptr);
    virtual void reserved_363(void* reserved = nullptr);
    virtual void reserved_364(void* reserved = nullptr);
    virtual void reserved_365(void* reserved = nullptr);
    virtual void reserved_366(void* reserved = nullptr);
    virtual void reserved_367(void* reserved = nullptr);
    virtual void reserved_368(void* reserved = nullptr);
    virtual void reserved_369(void* reserved = nullptr);
    virtual void reserved_370(void* reserved = nullptr);
    virtual void reserved_371(void* reserved = nullptr);
    virtual void reserved_372(void* reserved = nullptr);
    virtual void reserved_373(void* reserved = nullptr);
    virtual void reserved_374(void* reserved = nullptr);
    virtual void reserved_375(void* reserved = nullptr);
    virtual void reserved_376(void* reserved = nullptr);
    virtual void reserved_377(void* reserved = nullptr);
    virtual void reserved_378(void* reserved = nullptr);
    virtual void reserved_379(void* reserved = nullptr);
    virtual void reserved_380(void* reserved = nullptr);
    virtual void reserved_381(void* reserved = nullptr);
    virtual void reserved_382(void* reserved = nullptr);
    virtual void reserved_383(void* reserved = nullptr);
    virtual void reserved_384(void* reserved = nullptr);
    virtual void reserved_385(void* reserved = nullptr);
    virtual void reserved_386(void* reserved = nullptr);
    virtual void reserved_387(void* reserved = nullptr);
    virtual void reserved_388(void* reserved = nullptr);
    virtual void reserved_389(void* reserved = nullptr);
    virtual void reserved_390(void* reserved = nullptr);
    virtual void reserved_391(void* reserved = nullptr);
    virtual void reserved_392(void* reserved = nullptr);
    virtual void reserved_393(void* reserved = nullptr);
    virtual void reserved_394(void* reserved = nullptr);
    virtual void reserved_395(void* reserved = nullptr);
    virtual void reserved_396(void* reserved = nullptr);
    virtual void reserved_397(void* reserved = nullptr);
    virtual void reserved_398(void* reserved = nullptr);
    virtual void reserved_399(void* reserved = nullptr);
    virtual void reserved_400(void* reserved = nullptr);
    virtual void reserved_401(void* reserved = nullptr);
    virtual void reserved_402(void* reserved = nullptr);
    virtual void reserved_403(void* reserved = nullptr);
    // This is the last virtual the class declares. A new virtual placed after it leaves every
    // earlier position unchanged.
    virtual void reserved_404(void* reserved = nullptr);

    // A borrowed pointer: no reference is added, so the caller must not release it. It stays valid
    // at least while this interface keeps its own reference.
    stream_class* stream() const { return stream_; }
    // Gives the same answer as is_big_endian_2 without going through the virtual table.
    bool big_endian() const { return big_endian_ != 0; }
    // Returns the pointer as it was bound, with no open check, so it may name a figure that has
    // since closed.
    figure_class* figure() const { return figure_; }
    // Writes mark this figure modified; once it has closed, every operation
    // raises 414.
    void bind_figure(figure_class* figure);

protected:
    // Protected, so outside code cannot delete an interface directly. Destruction goes through
    // destroy, which calls this from inside the class.
    ~stream_interface();

private:
    // Error 940 at this header's location (positions 233-404).
    [[noreturn]] static void not_implemented();
    // The stream; 414 for an interface made without one or whose figure
    // has closed.
    stream_class& held();
    // Marks the bound figure modified.
    void modified();
    // n is the byte count, 1, 2 or 4. write_swapped copies into a four-byte buffer, so n must not
    // exceed 4.
    stream_interface* read_swapped(int32_t n, void* value);
    stream_interface* write_swapped(int32_t n, const void* value);

    // Holds 0 or 1, as set_big_endian stores it. It is read by read_swapped, write_swapped,
    // is_big_endian_2 and big_endian.
    uint8_t big_endian_ = 0;
    // Set to 1 only by read when the stream throws eof_error, and no method here clears it.
    uint8_t end_of_stream_ = 0;
    // Set once in the constructor and never reassigned. It holds one counted reference until
    // destruction and may be null.
    stream_class* stream_;
    // Neither owned nor referenced; it is used only together with the generation below for the
    // open check.
    figure_class* figure_ = nullptr;
    // 0 when unbound. It is passed with figure_ to is_open under the open-figure list lock.
    uint32_t figure_generation_ = 0;
};
