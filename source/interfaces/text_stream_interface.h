/*
 * Declares the text stream interface that plug-ins reach through virtual positions 205 to 304,
 * after the positions zolve_interface already fills. The numbered comments fix each method's slot,
 * so the declaration order is the binary contract and no entry may be moved or put between others.
 * Read calls go through read_into_buffer into the owned text_buffer and set end_of_stream_ when
 * the stream runs out. Operations that need the stream get it through held(). Most methods are
 * declared to return a text_stream_interface pointer, which lets a plug-in chain its calls.
 */
#pragma once
// The host interface over one text stream: lines and words read into a
// buffer of its own, lines, numbers and indents written. The texts the reads
// hand out stay valid until the next read or the interface's end. It does
// not own the text stream; whoever made it keeps the stream alive longer.
//
// Positions 211-216, 224 and 225 take no trailing reserved pointer.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/zolve_interface.h"

// These types are only named by pointer, so the plug-in header needs none of their definitions.
class text_stream_class;
struct vec3;

// Deriving from zolve_interface puts this class's new virtuals right after the base's last slot
// (reserved_204), starting at 205.
class __attribute__((visibility("default"))) text_stream_interface : public zolve_interface {
public:
    // A null text is accepted here; the failure comes later, from held(), when an operation needs
    // the stream.
    explicit text_stream_interface(text_stream_class* text);
    // Replaces position 3 so that destroy or a final Release through a base pointer reaches this
    // class's clean-up; the non-virtual destructors alone would stop at the base.
    text_stream_interface* destroy(int32_t flags) override;
    // True for another text_stream_interface over the same text stream; an
    // interface of another class raises std::bad_cast.
    bool is_same_object(zolve_interface* other, void* reserved = nullptr) override;

    // Out is null for an empty line. The end of the stream sets the
    // end-of-stream flag and throws eof_error on (205, 206, 226).
    virtual text_stream_interface* read_line(const char*& out, void* reserved = nullptr);        // 205
    // Like read_line, this throws eof_error at the end of the stream.
    virtual text_stream_interface* skip_line(void* reserved = nullptr);                          // 206
    virtual text_stream_interface* new_line(void* reserved = nullptr);                           // 207
    virtual text_stream_interface* indent(void* reserved = nullptr);                             // 208
    virtual text_stream_interface* write_line(const char* text, void* reserved = nullptr);       // 209
    virtual text_stream_interface* write_text_line(const char* text, void* reserved = nullptr);  // 210
    virtual int32_t call(int32_t (*function)(text_stream_interface* text));                      // 211
    virtual text_stream_interface* write_vec3(const vec3* value);                                // 212
    virtual text_stream_interface* write_char(const char* value);                                // 213
    virtual text_stream_interface* write_int(const int32_t* value);                              // 214
    virtual text_stream_interface* write_float(const float* value);                              // 215
    virtual text_stream_interface* write(const char* text);                                      // 216
    virtual void indent_more(void* reserved = nullptr);                                          // 217
    virtual void indent_less(void* reserved = nullptr);                                          // 218
    // unread_char takes no character, so it can only step back over what the stream has already
    // read.
    virtual char read_char(void* reserved = nullptr);                                            // 219
    virtual void unread_char(void* reserved = nullptr);                                          // 220
    virtual bool always_false(void* reserved = nullptr);                                         // 221
    virtual void read(int32_t count, void* buffer, void* reserved = nullptr);                    // 222
    virtual void seek(int32_t position, void* reserved = nullptr);                               // 223
    virtual const char* get_full_path();                                                         // 224
    virtual bool is_eof();                                                                       // 225
    virtual const char* read_word(const char*& out, void* reserved = nullptr);                   // 226
    // These slots keep the table at a fixed length, so a new entry can take a reserved slot
    // without shifting any position a plug-in already calls.
    virtual void reserved_227(void* reserved = nullptr);
    virtual void reserved_228(void* reserved = nullptr);
    virtual void reserved_229(void* reserved = nullptr);
    virtual void reserved_230(void* reserved = nullptr);
    virtual void reserved_231(void* reserved = nullptr);
    virtual void reserved_232(void* reserved = nullptr);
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

    // Not virtual, so it takes no table position; only code linked with the program can call it.
    // It may answer null for an interface made without a stream.
    text_stream_class* text_stream() const { return text_; }

protected:
    // Protected and not virtual: outside code cannot delete the object directly and must end it
    // through destroy or Release.
    ~text_stream_interface();

private:
    // Only declared here, so the buffer's layout stays out of the plug-in header; the object holds
    // it through a pointer of fixed size.
    struct text_buffer;

    // Error 940 at this header's location (positions 227-304).
    [[noreturn]] static void not_implemented();
    // The text stream; 414 for an interface made without one.
    text_stream_class& held();
    // Runs a read of the buffer; the end of the stream sets the flag.
    template <typename Read> const char* read_into_buffer(Read read);

    // Starts at 0 and is set by the reads when they meet the end of the stream.
    uint8_t end_of_stream_ = 0;
    // Not owned, and may be null; the object that created the stream keeps it alive.
    text_stream_class* text_;
    // The texts that reads hand out point into this buffer, which is why they stay valid only
    // until the next read or the end of the interface.
    text_buffer* buffer_;  // owned
};
