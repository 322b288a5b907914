/*
 * Hands every caller the same program-wide targa_options, made on first call.
 */
#include "files/images/targa_options.h"

targa_options& current_targa_options()
{
    static targa_options options;
    return options;
}
