#pragma once
// An importer component: the file types and kinds it reads, and the import
// of one file into a scene. Positions 205 on follow the plug-in base.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/plugin_interface.h"

class scene_interface;
class stream_interface;
class text_stream_interface;

class __attribute__((visibility("default"))) importer_interface : public plugin_interface {
public:
    importer_interface() = default;

    virtual int32_t get_type_count(void* reserved = nullptr);                                       // 205
    // Four characters packed in an int; 0 for an index it does not know.
    virtual int32_t get_file_type(int32_t index, void* reserved = nullptr);                         // 206
    virtual const char* get_type_description(int32_t index, void* reserved = nullptr);              // 207
    virtual int32_t get_file_kind_count(void* reserved = nullptr);                                  // 208
    virtual const char* get_file_kind_extension(int32_t index, void* reserved = nullptr);           // 209
    virtual const char* get_file_kind_description(int32_t index, void* reserved = nullptr);         // 210
    virtual bool wants_text_stream(void* reserved = nullptr);                                       // 211
    virtual void import_file(scene_interface* scene, stream_interface* stream, text_stream_interface* text,
                             void* reserved = nullptr);                                             // 212
    virtual bool needs_file(void* reserved = nullptr);                                              // 213
    virtual void reserved_214(void* reserved = nullptr);
    virtual void reserved_215(void* reserved = nullptr);
    virtual void reserved_216(void* reserved = nullptr);
    virtual void reserved_217(void* reserved = nullptr);

protected:
    ~importer_interface() = default;
};
