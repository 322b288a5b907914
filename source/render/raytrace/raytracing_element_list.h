#pragma once
// A list of elements in the order the conversion made them: the store's
// whole list, and the lists that the cells of the acceleration grid hold.
// The elements belong to their raytracing_element_store.

#include "foundation/list_template.h"

class raytracing_element_class;

using raytracing_element_list = list_template<raytracing_element_class*>;
