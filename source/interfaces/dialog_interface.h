/*
 * Declares the dialog class that plug-ins reach through a fixed table of virtual functions. It
 * overrides plugin_interface's property entries so a caller can read the item list one index at a
 * time. It also adds its own entries for building the dialog, giving defaults and showing it. A
 * caller constructs it with an id, appends items with append_property, which answers the index
 * every later setter takes, and then calls ask. The item list, the choice separator and the two
 * button flags are held per object. Each entry's place in the table follows its order of
 * declaration, so reordering these declarations moves slots.
 */
#pragma once
// The program's own plug-in dialog: a list of items that a plug-in or a
// script appends, fills and asks the user for; the values of a dialog with an
// id are remembered for its next showing (positions 205-404 after those of
// plugin_interface).
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/plugin_interface.h"

// Only pointers and references to these two types appear below, so incomplete declarations are
// enough and the header needs neither definition.
struct dialog_item_list;
struct vec3;

// The default visibility attribute exports the class's symbols, its virtual table among them, from
// the shared library even when hidden visibility is the build's default, so plug-ins can resolve
// them. With single inheritance from plugin_interface, overrides reuse the base's slots, and each
// new virtual function follows them in declaration order.
class __attribute__((visibility("default"))) dialog_interface : public plugin_interface {
public:
    // An empty dialog; a null id: its values are not remembered.
    explicit dialog_interface(void* dialog_id);

    // Remembers the values once more, then frees the items.
    dialog_interface* destroy(int32_t flags) override;
    // The trailing numbers on these overrides are positions in plugin_interface's table.
    // Overriding fills an existing slot and adds none, so the order of these declarations does not
    // move them. Default arguments on a virtual call bind to the static type, so a call through a
    // plugin_interface reference uses that class's defaults, not the nullptr written here.
    void* get_dialog_id(void* reserved = nullptr) override;                                               // 5
    // 0 for an index outside the list: the end of the items.
    int32_t get_property_type(int32_t index, void* reserved = nullptr) override;                          // 6
    // The item's id when it is 0 or more, else the index.
    int32_t get_property_id(int32_t index, void* reserved = nullptr) override;                            // 7
    // The runner installed in dialog_runner receives only a plugin_interface&. Without a cast, the
    // entries it can reach are these overridden positions (name, type, id, values, title and
    // trailing text).
    const char* get_property_name(int32_t index, void* reserved = nullptr) override;                      // 8
    // Value setters: the index's top bit holds the item, so that the next
    // setter of the item does nothing (and lets it go again).
    void get_bool_property_value(int32_t index, uint8_t& out, void* reserved = nullptr) override;         // 9
    // On an int32_t index the top bit is the sign bit, so the item at index 3 marked this way is
    // 0x80000003, which is the negative value -2147483645.
    void set_bool_property_value(int32_t index, uint8_t value, void* reserved = nullptr) override;        // 10
    void get_int_property_value(int32_t index, int32_t& out, void* reserved = nullptr) override;          // 11
    void set_int_property_value(int32_t index, int32_t value, void* reserved = nullptr) override;         // 12
    void get_float_property_value(int32_t index, float& out, void* reserved = nullptr) override;          // 13
    void set_float_property_value(int32_t index, float value, void* reserved = nullptr) override;         // 14
    void get_vec3_property_value(int32_t index, vec3& out, void* reserved = nullptr) override;            // 15
    void set_vec3_property_value(int32_t index, const vec3& value, void* reserved = nullptr) override;    // 16
    void get_rgb_property_value(int32_t index, vec3& out, void* reserved = nullptr) override;             // 17
    void set_rgb_property_value(int32_t index, const vec3& value, void* reserved = nullptr) override;     // 18
    void get_selection_property_value(int32_t index, int32_t& out, void* reserved = nullptr) override;    // 19
    void set_selection_property_value(int32_t index, int32_t value, void* reserved = nullptr) override;   // 20
    // Null for an empty text.
    void get_string_property_value(int32_t index, const char*& out, void* reserved = nullptr) override;   // 21
    void set_string_property_value(int32_t index, const char* value, void* reserved = nullptr) override;  // 22
    // Read side of the title that set_dialog_title writes at 207.
    const char* get_dialog_title(void* reserved = nullptr) override;                                      // 23
    // The double pair sits at 24-25, after the title entry, rather than beside the other value
    // pairs at 9-22. The numbers follow the base table, not this grouping by type.
    void get_double_property_value(int32_t index, double& out, void* reserved = nullptr) override;        // 24
    void set_double_property_value(int32_t index, double value, void* reserved = nullptr) override;       // 25
    const char* get_property_trailing_text(int32_t index, void* reserved = nullptr) override;             // 26
    // Positions 27-40 are not overridden here, so those entries keep whatever plugin_interface
    // provides.
    bool accept_hook(void* reserved = nullptr) override;                                // 41
    bool has_reset_button(void* reserved = nullptr) override;                           // 42
    bool has_default_button(void* reserved = nullptr) override;                         // 43
    // Defaults: null while none was given.
    void* get_bool_property_default(int32_t index, void* reserved = nullptr) override;       // 44
    void* get_int_property_default(int32_t index, void* reserved = nullptr) override;        // 45
    void* get_float_property_default(int32_t index, void* reserved = nullptr) override;      // 46
    void* get_vec3_property_default(int32_t index, void* reserved = nullptr) override;       // 47
    void* get_rgb_property_default(int32_t index, void* reserved = nullptr) override;        // 48
    void* get_selection_property_default(int32_t index, void* reserved = nullptr) override;  // 49
    void* get_string_property_default(int32_t index, void* reserved = nullptr) override;     // 50
    void* get_double_property_default(int32_t index, void* reserved = nullptr) override;     // 51

    // Remembered values first, then the dialog through the installed runner;
    // false when the user cancels.
    virtual bool ask(void* reserved = nullptr);  // 205
    // Type 1-11; answers the new item's index.
    virtual int32_t append_property(int32_t type, const char* label, int32_t id, const char* trailing_text,
                                    void* reserved = nullptr);                             // 206
    // Together with get_dialog_title at 23, this makes a write and read pair that lie far apart in
    // the table, because one is new here and the other overrides the base.
    virtual void set_dialog_title(const char* title, void* reserved = nullptr);            // 207
    // The remembered values into the items, remembered again; true.
    virtual bool load_remembered_values(void* reserved = nullptr);                         // 208
    // Returns a char, the same type that choice_separator() reads from separator_, which starts as
    // '/'.
    virtual char set_choice_separator(char separator, void* reserved = nullptr);           // 209
    virtual void show_reset_button(void* reserved = nullptr);                              // 210
    virtual void show_default_button(void* reserved = nullptr);                            // 211
    // The eight default setters run in the same type order as the default getters at 44-51. Each
    // setter's position is its getter's plus 168. For example, bool is 212 with 44, selection is
    // 217 with 49 and double is 219 with 51.
    virtual void set_bool_property_default(int32_t index, uint8_t value, void* reserved = nullptr);        // 212
    virtual void set_int_property_default(int32_t index, int32_t value, void* reserved = nullptr);         // 213
    virtual void set_float_property_default(int32_t index, float value, void* reserved = nullptr);         // 214
    virtual void set_vec3_property_default(int32_t index, const vec3& value, void* reserved = nullptr);    // 215
    virtual void set_rgb_property_default(int32_t index, const vec3& value, void* reserved = nullptr);     // 216
    virtual void set_selection_property_default(int32_t index, int32_t value, void* reserved = nullptr);   // 217
    virtual void set_string_property_default(int32_t index, const char* value, void* reserved = nullptr);  // 218
    virtual void set_double_property_default(int32_t index, double value, void* reserved = nullptr);       // 219
    // These 185 placeholders fill positions 220 through 404, one slot each, which fixes the
    // table's length. A new method put in place of one keeps every other slot where it is. A
    // method inserted earlier would shift every later position, and code compiled against the
    // current positions would then call the wrong entry.
    virtual void reserved_220(void* reserved = nullptr);
    virtual void reserved_221(void* reserved = nullptr);
    virtual void reserved_222(void* reserved = nullptr);
    virtual void reserved_223(void* reserved = nullptr);
    virtual void reserved_224(void* reserved = nullptr);
    virtual void reserved_225(void* reserved = nullptr);
    virtual void reserved_226(void* reserved = nullptr);
    virtual void reserved_227(void* reserved = nullptr);
    virtual void reserved_228(void* reserved = nullptr);
    virtual void reserved_229(void* reserved = nullptr);
    virtual void reserved_230(void* reserved = nullptr);
    virtual void reserved_231(void* reserved = nullptr);
    virtual void reserved_232(void* reserved = nullptr);
    virtual void reserved_233(void* reserved = nullptr);
    virtual void reserved_234(void* reserved = nullptr);
    virtual void reserved_235(void* reserved = nullptr);
    virtual void reserved_236(void* reserved = nullptr);
    virtual void reserved_237(void* reserved = nullptr);
    virtual void reserved_238(void* reserved = nullptr);
    virtual void reserved_239(void* reserved = nullptr);
    virtual void reserved_240(void* reserved = nullptr);
    virtual void reserved_241(void* reserved = nullptr);
    virtual void reserved_242(void* reserved = nullptr);
    virtual void reserved_243(void* reserved = nullptr);
    virtual void reserved_244(void* reserved = nullptr);
    virtual void reserved_245(void* reserved = nullptr);
    virtual void reserved_246(void* reserved = nullptr);
    virtual void reserved_247(void* reserved = nullptr);
    virtual void reserved_248(void* reserved = nullptr);
    virtual void reserved_249(void* reserved = nullptr);
    virtual void reserved_250(void* reserved = nullptr);
    virtual void reserved_251(void* reserved = nullptr);
    virtual void reserved_252(void* reserved = nullptr);
    virtual void reserved_253(void* reserved = nullptr);
    virtual void reserved_254(void* reserved = nullptr);
    virtual void reserved_255(void* reserved = nullptr);
    virtual void reserved_256(void* reserved = nullptr);
    virtual void reserved_257(void* reserved = nullptr);
    virtual void reserved_258(void* reserved = nullptr);
    virtual void reserved_259(void* reserved = nullptr);
    virtual void reserved_260(void* reserved = nullptr);
    virtual void reserved_261(void* reserved = nullptr);
    virtual void reserved_262(void* reserved = nullptr);
    virtual void reserved_263(void* reserved = nullptr);
    virtual void reserved_264(void* reserved = nullptr);
    virtual void reserved_265(void* reserved = nullptr);
    virtual void reserved_266(void* reserved = nullptr);
    virtual void reserved_267(void* reserved = nullptr);
    virtual void reserved_268(void* reserved = nullptr);
    virtual void reserved_269(void* reserved = nullptr);
    virtual void reserved_270(void* reserved = nullptr);
    virtual void reserved_271(void* reserved = nullptr);
    virtual void reserved_272(void* reserved = nullptr);
    virtual void reserved_273(void* reserved = nullptr);
    virtual void reserved_274(void* reserved = nullptr);
    virtual void reserved_275(void* reserved = nullptr);
    virtual void reserved_276(void* reserved = nullptr);
    virtual void reserved_277(void* reserved = nullptr);
    virtual void reserved_278(void* reserved = nullptr);
    virtual void reserved_279(void* reserved = nullptr);
    virtual void reserved_280(void* reserved = nullptr);
    virtual void reserved_281(void* reserved = nullptr);
    virtual void reserved_282(void* reserved = nullptr);
    virtual void reserved_283(void* reserved = nullptr);
    virtual void reserved_284(void* reserved = nullptr);
    virtual void reserved_285(void* reserved = nullptr);
    virtual void reserved_286(void* reserved = nullptr);
    virtual void reserved_287(void* reserved = nullptr);
    virtual void reserved_288(void* reserved = nullptr);
    virtual void reserved_289(void* reserved = nullptr);
    virtual void reserved_290(void* reserved = nullptr);
    virtual void reserved_291(void* reserved = nullptr);
    virtual void reserved_292(void* reserved = nullptr);
    virtual void reserved_293(void* reserved = nullptr);
    virtual void reserved_294(void* reserved = nullptr);
    virtual void reserved_295(void* reserved = nullptr);
    virtual void reserved_296(void* reserved = nullptr);
    virtual void reserved_297(void* reserved = nullptr);
    virtual void reserved_298(void* reserved = nullptr);
    virtual void reserved_299(void* reserved = nullptr);
    virtual void reserved_300(void* reserved = nullptr);
    virtual void reserved_301(void* reserved = nullptr);
    virtual void reserved_302(void* reserved = nullptr);
    virtual void reserved_303(void* reserved = nullptr);
    virtual void reserved_304(void* reserved = nullptr);
    virtual void reserved_305(void* reserved = nullptr);
    virtual void reserved_306(void* reserved = nullptr);
    virtual void reserved_307(void* reserved = nullptr);
    virtual void reserved_308(void* reserved = nullptr);
    virtual void reserved_309(void* reserved = nullptr);
    virtual void reserved_310(void* reserved = nullptr);
    virtual void reserved_311(void* reserved = nullptr);
    virtual void reserved_312(void* reserved = nullptr);
    virtual void reserved_313(void* reserved = nullptr);
    virtual void reserved_314(void* reserved = nullptr);
    virtual void reserved_315(void* reserved = nullptr);
    virtual void reserved_316(void* reserved = nullptr);
    virtual void reserved_317(void* reserved = nullptr);
    virtual void reserved_318(void* reserved = nullptr);
    virtual void reserved_319(void* reserved = nullptr);
    virtual void reserved_320(void* reserved = nullptr);
    virtual void reserved_321(void* reserved = nullptr);
    virtual void reserved_322(void* reserved = nullptr);
    virtual void reserved_323(void* reserved = nullptr);
    virtual void reserved_324(void* reserved = nullptr);
    virtual void reserved_325(void* reserved = nullptr);
    virtual void reserved_326(void* reserved = nullptr);
    virtual void reserved_327(void* reserved = nullptr);
    virtual void reserved_328(void* reserved = nullptr);
    virtual void reserved_329(void* reserved = nullptr);
    virtual void reserved_330(void* reserved = nullptr);
    virtual void reserved_331(void* reserved = nullptr);
    virtual void reserved_332(void* reserved = nullptr);
    virtual void reserved_333(void* reserved = nullptr);
    virtual void reserved_334(void* reserved = nullptr);
    virtual void reserved_335(void* reserved = nullptr);
    virtual void reserved_336(void* reserved = nullptr);
    virtual void reserved_337(void* reserved = nullptr);
    virtual void reserved_338(void* reserved = nullptr);
    virtual void reserved_339(void* reserved = nullptr);
    virtual void reserved_340(void* reserved = nullptr);
    virtual void reserved_341(void* reserved = nullptr);
    virtual void reserved_342(void* reserved = nullptr);
    virtual void reserved_343(void* reserved = nullptr);
    virtual void reserved_344(void* reserved = nullptr);
    virtual void reserved_345(void* reserved = nullptr);
    virtual void reserved_346(void* reserved = nullptr);
    virtual void reserved_347(void* reserved = nullptr);
    virtual void reserved_348(void* reserved = nullptr);
    virtual void reserved_349(void* reserved = nullptr);
    virtual void reserved_350(void* reserved = nullptr);
    virtual void reserved_351(void* reserved = nullptr);
    virtual void reserved_352(void* reserved = nullptr);
    virtual void reserved_353(void* reserved = nullptr);
    virtual void reserved_354(void* reserved = nullptr);
    virtual void reserved_355(void* reserved = nullptr);
    virtual void reserved_356(void* reserved = nullptr);
    virtual void reserved_357(void* reserved = nullptr);
    virtual void reserved_358(void* reserved = nullptr);
    virtual void reserved_359(void* reserved = nullptr);
    virtual void reserved_360(void* reserved = nullptr);
    virtual void reserved_361(void* reserved = nullptr);
    virtual void reserved_362(void* reserved = nullptr);
    virtual void reserved_363(void* reserved = nullptr);
    virtual void reserved_364(void* reserved = nullptr);
    virtual void reserved_365(void* reserved = nullptr);
    virtual void reserved_366(void* reserved = nullptr);
    virtual void reserved_367(void* reserved = nullptr);
    virtual void reserved_368(void* reserved = nullptr);
    virtual void reserved_369(void* reserved = nullptr);
    virtual void reserved_370(void* reserved = nullptr);
    virtual void reserved_371(void* reserved = nullptr);
    virtual void reserved_372(void* reserved = nullptr);
    virtual void reserved_373(void* reserved = nullptr);
    virtual void reserved_374(void* reserved = nullptr);
    virtual void reserved_375(void* reserved = nullptr);
    virtual void reserved_376(void* reserved = nullptr);
    virtual void reserved_377(void* reserved = nullptr);
    virtual void reserved_378(void* reserved = nullptr);
    virtual void reserved_379(void* reserved = nullptr);
    virtual void reserved_380(void* reserved = nullptr);
    virtual void reserved_381(void* reserved = nullptr);
    virtual void reserved_382(void* reserved = nullptr);
    virtual void reserved_383(void* reserved = nullptr);
    virtual void reserved_384(void* reserved = nullptr);
    virtual void reserved_385(void* reserved = nullptr);
    virtual void reserved_386(void* reserved = nullptr);
    virtual void reserved_387(void* reserved = nullptr);
    virtual void reserved_388(void* reserved = nullptr);
    virtual void reserved_389(void* reserved = nullptr);
    virtual void reserved_390(void* reserved = nullptr);
    virtual void reserved_391(void* reserved = nullptr);
    virtual void reserved_392(void* reserved = nullptr);
    virtual void reserved_393(void* reserved = nullptr);
    virtual void reserved_394(void* reserved = nullptr);
    virtual void reserved_395(void* reserved = nullptr);
    virtual void reserved_396(void* reserved = nullptr);
    virtual void reserved_397(void* reserved = nullptr);
    virtual void reserved_398(void* reserved = nullptr);
    virtual void reserved_399(void* reserved = nullptr);
    virtual void reserved_400(void* reserved = nullptr);
    virtual void reserved_401(void* reserved = nullptr);
    virtual void reserved_402(void* reserved = nullptr);
    virtual void reserved_403(void* reserved = nullptr);
    virtual void reserved_404(void* reserved = nullptr);

    // Non-virtual and inline, it reads separator_ directly and takes no table position.
    char choice_separator() const { return separator_; }

protected:
    // Protected and non-virtual, so outside code cannot apply delete to the object; a plug-in ends
    // it through destroy instead.
    ~dialog_interface();

private:
    // Private and non-virtual, so it takes no table slot and plug-ins cannot call it.
    void remember_values();

    void* dialog_id_;
    // Held by pointer to an incomplete type, so this class's size and layout do not depend on the
    // item list's definition.
    dialog_item_list* items_;
    // A default member initializer: any constructor that does not set the separator leaves '/'
    // here.
    char separator_ = '/';
    // One byte each and 0 until set, so a new dialog starts with both flags clear.
    uint8_t reset_button_ = 0;
    uint8_t default_button_ = 0;
};
