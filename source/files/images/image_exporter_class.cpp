/*
 * Gives options an empty default, so writers without settings need not override it.
 */
#include "files/images/image_exporter_class.h"

void image_exporter_class::options(window_handle*) {}
