#pragma once
// Reads the chunk stream's text form: parses the XML with expat and hands out
// the binary chunks it stands for, so that the record readers read it as they
// read a binary stream. Its source is used, not owned.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/stream_class.h"

typedef struct XML_ParserStruct* XML_Parser;

class xmlstream_class : public stream_class {
public:
    explicit xmlstream_class(stream_class* source);
    ~xmlstream_class();
    void destroy(int32_t flags) override { destroy_as(this, flags); }

    void read(int32_t n, void* destination) override;
    void skip(int32_t n) override;
    // Appends to the decoded bytes; the handlers write their chunks through it.
    void write(int32_t n, const void* bytes) override;
    // The bytes handed out so far.
    int32_t tell() override { return handed_out; }
    // What is known to follow: the decoded bytes waiting and the rest of an
    // open block, whose size was checked against the text left. A chunk's
    // payload is decoded with its head, so a reader can check sizes.
    int32_t length() override;

    void on_element_start(const char* name, const char** attributes);
    void on_element_end(const char* name);
    void on_character_data(const char* text, int length);
    // Our text declares no entities; expanding declared ones would let a few
    // bytes stand for millions of chunks.
    void on_entity_declaration();

    stream_class* source;  // not owned
    XML_Parser parser = nullptr;
    // What each open XML element stands for, and the open records (-1 first).
    struct open_element {
        int8_t role;  // one of the roles in the source
        int32_t tag;
    };
    std::vector<open_element> elements;
    std::vector<int32_t> records;
    std::vector<uint8_t> decoded;
    size_t read_position = 0;
    bool hex_mode = false;
    int32_t pending_digits = 0;
    uint8_t building_byte = 0;
    int32_t block_bytes = 0;
    int32_t block_size = 0;

private:
    // Feeds the parser until at least n decoded bytes wait or the source is done.
    void decode(size_t n);
    void write_head(int16_t kind, int16_t tag, int32_t size);
    void write_value(int16_t kind, int16_t tag, const char** attributes);
    // Stops the parser; the error is thrown once expat has returned.
    void fail(int32_t code);
    void throw_failure();

    int32_t source_start = 0;
    int32_t source_end = 0;
    int32_t consumed = 0;
    int32_t handed_out = 0;
    bool source_done = false;
    int32_t failure_code = 0;
    int32_t failure_line = 0;
    int32_t failure_column = 0;
};
