/*
 * Keeps a dialog's items in a list the interface owns, and answers a plug-in's calls that build
 * the dialog, set and read its values and defaults, and show it. A caller appends items with
 * append_property, which returns each item's index; every later typed getter and setter names the
 * item by that index and checks its kind, raising 414 on a mismatch. Value setters honour a hold
 * bit carried in the index's top bit, so one call can make the next setter on that item do
 * nothing. ask and load_remembered_values hand the dialog to the installed dialog_runner, or
 * without one recall the stored values, run accept_hook and remember the values again. destroy
 * records the values before the object goes, and the reserved positions raise 940.
 */
#include "interfaces/dialog_interface.h"

#include <new>
#include <string>
#include <vector>

#include "files/dialog_value_records.h"
#include "foundation/catch_ladder.h"
#include "foundation/errors.h"
#include "foundation/list_template.h"
#include "foundation/vec3.h"
#include "interfaces/dialog_runner.h"

// One item of the dialog: its kind, texts and id, the hold word, and the
// value with its default of the item's kind.
struct dialog_item {
    // The item's kind, one of the property_ constants; append_property accepts only kinds from
    // property_bool to property_other_string, and every typed getter and setter compares against
    // it.
    int32_t type = 0;
    // Empty when append_property got a null label; get_property_name then answers null.
    std::string label;
    // Filled only for int, float, vec3, rgb and double items; append_property drops it for every
    // other kind.
    std::string trailing_text;
    // The caller's id as given; get_property_id falls back to the index when it is negative.
    int32_t id = 0;
    uint32_t hold = 0;  // top bit: the next setter does nothing
    // One flag for the whole item, set by any default setter and never cleared; the default
    // getters answer null until it is set.
    uint8_t has_default = 0;
    uint8_t bool_value = 0, bool_default = 0;
    // Selection items share this pair with int items, as rgb items share the vec3 pair and both
    // text kinds share the string pair; an item has one kind, so the sharing never mixes values.
    int32_t int_value = 0, int_default = 0;
    float float_value = 0.0f, float_default = 0.0f;
    double double_value = 0.0, double_default = 0.0;
    vec3 vec3_value{0.0f, 0.0f, 0.0f}, vec3_default{0.0f, 0.0f, 0.0f};
    std::string text_value, text_default;
};

// Owned by dialog_interface through items_, created in its constructor and deleted in its
// destructor.
struct dialog_item_list {
    std::vector<dialog_item> items;
    // Empty until set_dialog_title; get_dialog_title answers null while it is empty.
    std::string title;
};

namespace {

// The location every error raised in this file reports, together with the line that raised it.
constexpr const char* dialog_location = "source/dialoginterface";
constexpr uint32_t hold_bit = 0x80000000u;

// Raises 414 with the caller's line, so each kind check reports its own line.
[[noreturn]] void wrong_kind(int32_t line)
{
    throw zolve_error(414, dialog_location, line);
}

// Holding the index's top bit: what a value setter reads as the item.
int32_t setter_index(int32_t index)
{
    // Example: 0x80000003 gives 3, a plain 3 stays 3, and -1 gives 0x7FFFFFFF, which item_at then
    // rejects as out of range.
    return static_cast<int32_t>(static_cast<uint32_t>(index) & ~hold_bit);
}

// Each range helper sits on its own line, so the 940 it raises tells by that line which block was
// called: range 0 covers positions 220 to 254, range 1 255 to 304, range 2 305 to 354 and range 3
// 355 to 404.
[[noreturn]] void reserved_range_0() { throw zolve_error(940, dialog_location, __LINE__); }
[[noreturn]] void reserved_range_1() { throw zolve_error(940, dialog_location, __LINE__); }
[[noreturn]] void reserved_range_2() { throw zolve_error(940, dialog_location, __LINE__); }
[[noreturn]] void reserved_range_3() { throw zolve_error(940, dialog_location, __LINE__); }

// Both string kinds count as text and share text_value and text_default.
bool is_text(int32_t type)
{
    return type == property_string || type == property_other_string;
}

}  // namespace

// The item at the index, 414 "Index out of range." outside the list.
static dialog_item& item_at(dialog_item_list* list, int32_t index)
{
    // A null list raises from this file's location; an index below zero or at or past the end
    // raises through throw_index_error with the list template's location. Example: with three
    // items, 0 to 2 pass while 3 or -1 raise.
    if (!list)
        throw zolve_error(414, dialog_location, __LINE__);
    if (index < 0 || static_cast<size_t>(index) >= list->items.size())
        throw_index_error("source/listtemplate", __LINE__);
    return list->items[static_cast<size_t>(index)];
}

// Runs a value setter's store unless the item is held; the index's top bit
// becomes the item's hold.
template <typename Store> static void set_value(dialog_item_list* list, int32_t index, Store store)
{
    // Worked case: set_int_property_value(0x80000003, 5) on an unheld item 3 stores 5 and holds
    // it; set_int_property_value(3, 7) then skips the store and clears the hold;
    // set_int_property_value(3, 9) stores 9.
    dialog_item& item = item_at(list, setter_index(index));
    // While the item is held, the store and the kind check inside it are skipped, so a held item
    // takes a setter of any kind without raising.
    if (!(item.hold & hold_bit))
        store(item);
    // Reached only when the store did not raise, so a failed kind check leaves the hold as it was.
    item.hold = static_cast<uint32_t>(index) & hold_bit;
}

// The item list is created here, so items_ is never null for a constructed dialog; dialog_id_ is
// kept as given and returned by get_dialog_id.
dialog_interface::dialog_interface(void* dialog_id) : dialog_id_(dialog_id), items_(new dialog_item_list) {}

dialog_interface::~dialog_interface()
{
    delete items_;
}

// Records the current values before anything is torn down, since the destructor deletes the items
// that remember_values reads.
dialog_interface* dialog_interface::destroy(int32_t flags)
{
    // A failed value record is reported here: an exception leaving the
    // release would leak the dialog and reach a caller that cannot handle it.
    try {
        remember_values();
    } catch (...) {
        report_exception_in_flight();
    }
    // Destroyed explicitly so that bit 0 of flags can choose whether the memory is released; with
    // it clear, only the destructor runs and the storage stays with the caller.
    this->~dialog_interface();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

// Used by destroy, ask and load_remembered_values; it hands the whole dialog to
// remember_dialog_values.
void dialog_interface::remember_values()
{
    remember_dialog_values(*this);
}

void* dialog_interface::get_dialog_id(void*)
{
    return dialog_id_;
}

int32_t dialog_interface::get_property_type(int32_t index, void*)
{
    // Out of range answers property_end instead of raising, so a caller can read past the end
    // without an exception, and the default getters and setters see a kind that fits nothing.
    if (index < 0 || static_cast<size_t>(index) >= items_->items.size())
        return property_end;
    return items_->items[static_cast<size_t>(index)].type;
}

int32_t dialog_interface::get_property_id(int32_t index, void*)
{
    // Example: an item 2 whose id is -1 answers 2, one whose id is 40 answers 40, and index 9 past
    // the end answers 9.
    if (index < 0 || static_cast<size_t>(index) >= items_->items.size())
        return index;
    const int32_t id = items_->items[static_cast<size_t>(index)].id;
    return id >= 0 ? id : index;
}

const char* dialog_interface::get_property_name(int32_t index, void*)
{
    // The pointer refers into the item's label; a later append_property may reallocate the items
    // and invalidate it.
    if (index < 0 || static_cast<size_t>(index) >= items_->items.size())
        return nullptr;
    const std::string& label = items_->items[static_cast<size_t>(index)].label;
    return label.empty() ? nullptr : label.c_str();
}

void dialog_interface::get_bool_property_value(int32_t index, uint8_t& out, void*)
{
    // Each typed getter raises 414 through item_at outside the list and through wrong_kind for an
    // item of another kind; out is left unchanged in both cases.
    const dialog_item& item = item_at(items_, index);
    if (item.type != property_bool)
        wrong_kind(__LINE__);
    out = item.bool_value;
}

void dialog_interface::set_bool_property_value(int32_t index, uint8_t value, void*)
{
    set_value(items_, index, [&](dialog_item& item) {
        if (item.type != property_bool)
            wrong_kind(__LINE__);
        item.bool_value = value;
    });
}

void dialog_interface::get_int_property_value(int32_t index, int32_t& out, void*)
{
    const dialog_item& item = item_at(items_, index);
    if (item.type != property_int)
        wrong_kind(__LINE__);
    out = item.int_value;
}

void dialog_interface::set_int_property_value(int32_t index, int32_t value, void*)
{
    set_value(items_, index, [&](dialog_item& item) {
        if (item.type != property_int)
            wrong_kind(__LINE__);
        item.int_value = value;
    });
}

void dialog_interface::get_float_property_value(int32_t index, float& out, void*)
{
    const dialog_item& item = item_at(items_, index);
    if (item.type != property_float)
        wrong_kind(__LINE__);
    out = item.float_value;
}

void dialog_interface::set_float_property_value(int32_t index, float value, void*)
{
    set_value(items_, index, [&](dialog_item& item) {
        if (item.type != property_float)
            wrong_kind(__LINE__);
        item.float_value = value;
    });
}

void dialog_interface::get_vec3_property_value(int32_t index, vec3& out, void*)
{
    const dialog_item& item = item_at(items_, index);
    if (item.type != property_vec3)
        wrong_kind(__LINE__);
    out = item.vec3_value;
}

void dialog_interface::set_vec3_property_value(int32_t index, const vec3& value, void*)
{
    set_value(items_, index, [&](dialog_item& item) {
        if (item.type != property_vec3)
            wrong_kind(__LINE__);
        item.vec3_value = value;
    });
}

void dialog_interface::get_rgb_property_value(int32_t index, vec3& out, void*)
{
    const dialog_item& item = item_at(items_, index);
    if (item.type != property_rgb)
        wrong_kind(__LINE__);
    // rgb items keep their colour in vec3_value, the same member vec3 items use.
    out = item.vec3_value;
}

void dialog_interface::set_rgb_property_value(int32_t index, const vec3& value, void*)
{
    set_value(items_, index, [&](dialog_item& item) {
        if (item.type != property_rgb)
            wrong_kind(__LINE__);
        item.vec3_value = value;
    });
}

void dialog_interface::get_selection_property_value(int32_t index, int32_t& out, void*)
{
    const dialog_item& item = item_at(items_, index);
    if (item.type != property_selection)
        wrong_kind(__LINE__);
    // A selection is stored as an int in int_value.
    out = item.int_value;
}

void dialog_interface::set_selection_property_value(int32_t index, int32_t value, void*)
{
    set_value(items_, index, [&](dialog_item& item) {
        if (item.type != property_selection)
            wrong_kind(__LINE__);
        item.int_value = value;
    });
}

void dialog_interface::get_string_property_value(int32_t index, const char*& out, void*)
{
    const dialog_item& item = item_at(items_, index);
    if (!is_text(item.type))
        wrong_kind(__LINE__);
    // An empty text answers null; otherwise the pointer refers into the item and lasts until its
    // text changes or the items reallocate.
    out = item.text_value.empty() ? nullptr : item.text_value.c_str();
}

void dialog_interface::set_string_property_value(int32_t index, const char* value, void*)
{
    set_value(items_, index, [&](dialog_item& item) {
        if (!is_text(item.type))
            wrong_kind(__LINE__);
        // A null value stores an empty text, which get_string_property_value then reads back as
        // null.
        item.text_value = value ? value : "";
    });
}

const char* dialog_interface::get_dialog_title(void*)
{
    return items_->title.empty() ? nullptr : items_->title.c_str();
}

void dialog_interface::get_double_property_value(int32_t index, double& out, void*)
{
    const dialog_item& item = item_at(items_, index);
    if (item.type != property_double)
        wrong_kind(__LINE__);
    out = item.double_value;
}

void dialog_interface::set_double_property_value(int32_t index, double value, void*)
{
    set_value(items_, index, [&](dialog_item& item) {
        if (item.type != property_double)
            wrong_kind(__LINE__);
        item.double_value = value;
    });
}

const char* dialog_interface::get_property_trailing_text(int32_t index, void*)
{
    if (index < 0 || static_cast<size_t>(index) >= items_->items.size())
        return nullptr;
    const std::string& text = items_->items[static_cast<size_t>(index)].trailing_text;
    // Items of kinds whose trailing text append_property dropped always answer null here.
    return text.empty() ? nullptr : text.c_str();
}

// The inert positions answer nothing.

bool dialog_interface::accept_hook(void*)
{
    // The base answer accepts; ask and load_remembered_values call it between recalling and
    // remembering the values and ignore its result.
    return true;
}

bool dialog_interface::has_reset_button(void*)
{
    // Set to 1 only by show_reset_button; nothing in this file clears it.
    return reset_button_ != 0;
}

bool dialog_interface::has_default_button(void*)
{
    return default_button_ != 0;
}

// A default of the item's kind, null while none was given or for another kind.
template <typename Member>
static void* default_of(dialog_item_list* list, int32_t index, bool kind_fits, Member dialog_item::*member)
{
    dialog_item& item = item_at(list, index);
    // For an index outside the list item_at raises before kind_fits is used. Otherwise the answer
    // points at the default member inside the item, and is null while has_default is unset or the
    // kind differs, as for get_int_property_default on a float item.
    return item.has_default && kind_fits ? &(item.*member) : nullptr;
}

void* dialog_interface::get_bool_property_default(int32_t index, void*)
{
    return default_of(items_, index, get_property_type(index) == property_bool, &dialog_item::bool_default);
}
void* dialog_interface::get_int_property_default(int32_t index, void*)
{
    return default_of(items_, index, get_property_type(index) == property_int, &dialog_item::int_default);
}
void* dialog_interface::get_float_property_default(int32_t index, void*)
{
    return default_of(items_, index, get_property_type(index) == property_float, &dialog_item::float_default);
}
void* dialog_interface::get_vec3_property_default(int32_t index, void*)
{
    return default_of(items_, index, get_property_type(index) == property_vec3, &dialog_item::vec3_default);
}
void* dialog_interface::get_rgb_property_default(int32_t index, void*)
{
    return default_of(items_, index, get_property_type(index) == property_rgb, &dialog_item::vec3_default);
}
void* dialog_interface::get_selection_property_default(int32_t index, void*)
{
    return default_of(items_, index, get_property_type(index) == property_selection, &dialog_item::int_default);
}
void* dialog_interface::get_string_property_default(int32_t index, void*)
{
    dialog_item& item = item_at(items_, index);
    // Written out separately because the text default is a std::string; the answer points at its
    // characters, not at the string object.
    return item.has_default && is_text(item.type) ? const_cast<char*>(item.text_default.c_str()) : nullptr;
}
void* dialog_interface::get_double_property_default(int32_t index, void*)
{
    return default_of(items_, index, get_property_type(index) == property_double, &dialog_item::double_default);
}

bool dialog_interface::ask(void*)
{
    // With a runner installed, the dialog is shown through it with the current choice separator,
    // and its answer is returned.
    if (dialog_runner.installed())
        return dialog_runner(*this, false, separator_);
    // Without a runner the stored values are recalled, accept_hook runs and the values are stored
    // again, in that order, and the answer is true once these finish.
    recall_dialog_values(*this);
    accept_hook();
    remember_values();
    return true;
}

int32_t dialog_interface::append_property(int32_t type, const char* label, int32_t id, const char* trailing_text,
                                          void*)
{
    // Kinds outside property_bool to property_other_string raise 414 and add nothing.
    if (type < property_bool || type > property_other_string)
        throw zolve_error(414, dialog_location, __LINE__);
    dialog_item item;
    item.type = type;
    item.label = label ? label : "";
    // Only these kinds keep a trailing text; for the others it is dropped even when given.
    const bool has_unit = type == property_int || type == property_float || type == property_vec3 ||
                          type == property_rgb || type == property_double;
    if (has_unit && trailing_text)
        item.trailing_text = trailing_text;
    item.id = id;
    items_->items.push_back(std::move(item));
    // The answer is the new item's index: the first append returns 0, the third returns 2.
    return static_cast<int32_t>(items_->items.size() - 1);
}

void dialog_interface::set_dialog_title(const char* title, void*)
{
    items_->title = title ? title : "";
}

bool dialog_interface::load_remembered_values(void*)
{
    // Same as ask, except that the runner gets true and '/' where ask passes false and the current
    // separator.
    if (dialog_runner.installed())
        return dialog_runner(*this, true, '/');
    recall_dialog_values(*this);
    accept_hook();
    remember_values();
    return true;
}

char dialog_interface::set_choice_separator(char separator, void*)
{
    // Answers the separator just stored; only ask passes it on to the runner.
    separator_ = separator;
    return separator_;
}

void dialog_interface::show_reset_button(void*)
{
    reset_button_ = 1;
}

void dialog_interface::show_default_button(void*)
{
    default_button_ = 1;
}

// Stores a default of the item's kind and marks that it has one.
template <typename Value>
static void set_default(dialog_item_list* list, int32_t index, bool kind_fits, Value dialog_item::*member,
                        const Value& value)
{
    // Unlike the value setters, the default setters take the index as given: an index with the top
    // bit set is out of range here, and a held item still gets its default.
    dialog_item& item = item_at(list, index);
    // Every default setter raises 414 from this one line, so the report does not tell which kind
    // was expected.
    if (!kind_fits)
        wrong_kind(__LINE__);
    item.*member = value;
    // Set for any kind and never cleared, so from now on the default getters answer the stored
    // default.
    item.has_default = 1;
}

void dialog_interface::set_bool_property_default(int32_t index, uint8_t value, void*)
{
    set_default(items_, index, get_property_type(index) == property_bool, &dialog_item::bool_default, value);
}
void dialog_interface::set_int_property_default(int32_t index, int32_t value, void*)
{
    set_default(items_, index, get_property_type(index) == property_int, &dialog_item::int_default, value);
}
void dialog_interface::set_float_property_default(int32_t index, float value, void*)
{
    set_default(items_, index, get_property_type(index) == property_float, &dialog_item::float_default, value);
}
void dialog_interface::set_vec3_property_default(int32_t index, const vec3& value, void*)
{
    set_default(items_, index, get_property_type(index) == property_vec3, &dialog_item::vec3_default, value);
}
void dialog_interface::set_rgb_property_default(int32_t index, const vec3& value, void*)
{
    set_default(items_, index, get_property_type(index) == property_rgb, &dialog_item::vec3_default, value);
}
void dialog_interface::set_selection_property_default(int32_t index, int32_t value, void*)
{
    set_default(items_, index, get_property_type(index) == property_selection, &dialog_item::int_default, value);
}
void dialog_interface::set_string_property_default(int32_t index, const char* value, void*)
{
    // The text is copied into a std::string first; a null value stores an empty default, which
    // still counts as set.
    set_default(items_, index, is_text(get_property_type(index)), &dialog_item::text_default,
                std::string(value ? value : ""));
}
void dialog_interface::set_double_property_default(int32_t index, double value, void*)
{
    set_default(items_, index, get_property_type(index) == property_double, &dialog_item::double_default, value);
}

// Reserved positions: one error line for each range.
void dialog_interface::reserved_220(void*)
{
    // Range 0: positions 220 to 254 all raise from reserved_range_0's line.
    reserved_range_0();
}
void dialog_interface::reserved_221(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_222(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_223(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_224(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_225(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_226(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_227(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_228(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_229(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_230(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_231(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_232(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_233(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_234(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_235(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_236(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_237(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_238(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_239(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_240(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_241(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_242(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_243(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_244(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_245(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_246(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_247(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_248(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_249(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_250(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_251(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_252(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_253(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_254(void*)
{
    reserved_range_0();
}
void dialog_interface::reserved_255(void*)
{
    // Range 1 starts here and covers positions 255 to 304.
    reserved_range_1();
}
void dialog_interface::reserved_256(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_257(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_258(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_259(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_260(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_261(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_262(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_263(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_264(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_265(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_266(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_267(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_268(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_269(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_270(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_271(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_272(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_273(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_274(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_275(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_276(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_277(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_278(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_279(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_280(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_281(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_282(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_283(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_284(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_285(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_286(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_287(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_288(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_289(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_290(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_291(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_292(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_293(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_294(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_295(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_296(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_297(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_298(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_299(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_300(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_301(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_302(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_303(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_304(void*)
{
    reserved_range_1();
}
void dialog_interface::reserved_305(void*)
{
    // Range 2 starts here and covers positions 305 to 354.
    reserved_range_2();
}
void dialog_interface::reserved_306(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_307(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_308(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_309(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_310(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_311(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_312(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_313(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_314(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_315(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_316(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_317(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_318(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_319(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_320(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_321(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_322(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_323(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_324(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_325(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_326(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_327(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_328(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_329(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_330(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_331(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_332(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_333(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_334(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_335(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_336(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_337(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_338(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_339(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_340(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_341(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_342(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_343(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_344(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_345(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_346(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_347(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_348(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_349(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_350(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_351(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_352(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_353(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_354(void*)
{
    reserved_range_2();
}
void dialog_interface::reserved_355(void*)
{
    // Range 3 starts here and covers positions 355 to 404, the last reserved block.
    reserved_range_3();
}
void dialog_interface::reserved_356(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_357(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_358(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_359(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_360(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_361(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_362(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_363(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_364(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_365(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_366(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_367(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_368(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_369(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_370(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_371(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_372(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_373(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_374(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_375(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_376(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_377(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_378(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_379(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_380(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_381(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_382(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_383(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_384(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_385(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_386(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_387(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_388(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_389(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_390(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_391(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_392(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_393(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_394(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_395(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_396(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_397(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_398(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_399(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_400(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_401(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_402(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_403(void*)
{
    reserved_range_3();
}
void dialog_interface::reserved_404(void*)
{
    reserved_range_3();
}
