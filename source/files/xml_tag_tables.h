#pragma once
// The two name tables of the chunk stream's XML form: record tags to element
// names, and (record, kind, number) to value names. Lookups answer the first
// row in table order, as the tables are read; they are hashed once at start-up.

#include <cstdint>
#include <string_view>

struct xml_attribute_row {
    int32_t element;  // -1: any element
    int32_t kind;     // chunk kind; 22 a named bit of the nearest flags row above
    int32_t number;   // the value's tag, or the bit mask of a named bit
    const char* name;
};

struct xml_attribute_match {
    int32_t number = -1;
    int32_t kind = -1;
};

// Fills the lookups (idempotent; every lookup calls it first).
void init_element_tags();
void init_attribute_tags();

// The tag of the first element row with exactly this name, -1 when none.
int32_t element_tag_by_name(std::string_view name);
// The name of the first row with this tag, null when none.
const char* element_name_or_null(int32_t tag);
// As above with "unknown" for none.
const char* element_name(int32_t tag);
// The name of the first row of this element (else of element -1) with this
// kind and number; null when none. With element -1 only the rows of -1 count.
const char* attribute_name_in(int32_t element, int32_t kind, int32_t number);
// Number and kind of the first row of the element or -1 with this name.
xml_attribute_match attribute_by_name(int32_t element, std::string_view name);
// The mask of the named bit among the bits of that flags value, 0 when none.
uint32_t flag_bit_by_name(int32_t element, int32_t flags_number, std::string_view name);

// The named bits of one flags value of an element, in table order.
struct xml_flag_bits {
    const xml_attribute_row* const* rows = nullptr;
    int32_t count = 0;
    uint32_t mask = 0;  // all named bits together
};
xml_flag_bits flag_bits_of(int32_t element, int32_t flags_number);
