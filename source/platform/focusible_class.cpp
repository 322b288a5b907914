#include "platform/focusible_class.h"

void focusible_class::value_changed(int32_t) {}
void focusible_class::key(char) {}
void focusible_class::draw_value(ktgraphic_context_class*) {}
void focusible_class::begin_entry() {}
void focusible_class::end_entry() {}
