/*
 * Keeps the description pointer as given and a lower-cased copy of the extension.
 */
#include "foundation/file_type_entry.h"

file_type_entry::file_type_entry(const char* text, const char* ext) : description(text), extension(ext)
{
    extension.to_lower();
}
