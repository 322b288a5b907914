/*
 * Gives an importer component its default answers: no file types and no file kinds, no text stream
 * wanted, an import that leaves the scene untouched, and a file required. Positions 214 to 217
 * each raise error 940 tagged with this file's name and the line of the call.
 */
#include "interfaces/importer_interface.h"

#include "foundation/errors.h"

namespace {

// Each caller passes its own __LINE__, so every reserved position reports a different line.
[[noreturn]] void reserved_position(int32_t line)
{
    throw zolve_error(940, "importerinterface", line);
}

}  // namespace

int32_t importer_interface::get_type_count(void*)
{
    return 0;
}
int32_t importer_interface::get_file_type(int32_t, void*)
{
    return 0;
}
const char* importer_interface::get_type_description(int32_t, void*)
{
    return nullptr;
}
int32_t importer_interface::get_file_kind_count(void*)
{
    return 0;
}
const char* importer_interface::get_file_kind_extension(int32_t, void*)
{
    return nullptr;
}
const char* importer_interface::get_file_kind_description(int32_t, void*)
{
    return nullptr;
}
bool importer_interface::wants_text_stream(void*)
{
    return false;
}
void importer_interface::import_file(scene_interface*, stream_interface*, text_stream_interface*, void*) {}
bool importer_interface::needs_file(void*)
{
    return true;
}
void importer_interface::reserved_214(void*)
{
    reserved_position(__LINE__);
}
void importer_interface::reserved_215(void*)
{
    reserved_position(__LINE__);
}
void importer_interface::reserved_216(void*)
{
    reserved_position(__LINE__);
}
void importer_interface::reserved_217(void*)
{
    reserved_position(__LINE__);
}
