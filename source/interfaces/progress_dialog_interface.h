/*
 * Declares the plug-in-facing progress dialog: a run of virtual methods whose declaration order
 * sets their virtual-table positions, with three working calls followed by reserved slots. A
 * private owned pointer holds the monitor that does the work. The monitor type is only
 * forward-declared, so including this header needs no monitor definition. Code that uses the
 * reference returned by monitor() must include the monitor's own header. Outside code creates an
 * object with a message and ends it only through destroy.
 */
#pragma once
// A progress dialog with a Cancel button for a plug-in's long work: it shows
// once the work outlasts 60 ms, and Cancel raises abort_error from the next
// set_position or step. Its own positions start at 5; 8-104 raise 940 at
// source/progressdialoginterface.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/unknown_interface.h"

// A declaration is enough here, because the class only stores a pointer to this type and returns a
// reference to it.
class progress_monitor_class;

// Default visibility exports the class's symbols, including its virtual table and type
// information, from the shared library even if other symbols are hidden.
class __attribute__((visibility("default"))) progress_dialog_interface : public unknown_interface {
public:
    // explicit stops a bare string from converting silently into a dialog. The message is handed
    // to the monitor that the constructor creates.
    explicit progress_dialog_interface(const char* message);
    // Ends the monitor and closes its dialog.
    progress_dialog_interface* destroy(int32_t flags) override;

    // The position is moved into the range, which runs downwards when a > b.
    virtual void set_range(int32_t a, int32_t b, void* reserved = nullptr);  // 5
    // Forwards to the monitor, and the reserved pointer is accepted and ignored, as in every
    // method here.
    virtual void set_position(int32_t position, void* reserved = nullptr);   // 6
    // Moves the position by n towards b.
    virtual void step(int32_t n, void* reserved = nullptr);                  // 7
    // From here on each slot only throws. These slots keep their positions occupied so that the
    // numbering of every later method stays unchanged. Inserting a new virtual method above them
    // would shift every later slot.
    virtual void reserved_8(void* reserved = nullptr);
    virtual void reserved_9(void* reserved = nullptr);
    virtual void reserved_10(void* reserved = nullptr);
    virtual void reserved_11(void* reserved = nullptr);
    virtual void reserved_12(void* reserved = nullptr);
    virtual void reserved_13(void* reserved = nullptr);
    virtual void reserved_14(void* reserved = nullptr);
    virtual void reserved_15(void* reserved = nullptr);
    virtual void reserved_16(void* reserved = nullptr);
    virtual void reserved_17(void* reserved = nullptr);
    virtual void reserved_18(void* reserved = nullptr);
    virtual void reserved_19(void* reserved = nullptr);
    virtual void reserved_20(void* reserved = nullptr);
    virtual void reserved_21(void* reserved = nullptr);
    virtual void reserved_22(void* reserved = nullptr);
    virtual void reserved_23(void* reserved = nullptr);
    virtual void reserved_24(void* reserved = nullptr);
    virtual void reserved_25(void* reserved = nullptr);
    virtual void reserved_26(void* reserved = nullptr);
    virtual void reserved_27(void* reserved = nullptr);
    virtual void reserved_28(void* reserved = nullptr);
    virtual void reserved_29(void* reserved = nullptr);
    virtual void reserved_30(void* reserved = nullptr);
    virtual void reserved_31(void* reserved = nullptr);
    virtual void reserved_32(void* reserved = nullptr);
    virtual void reserved_33(void* reserved = nullptr);
    virtual void reserved_34(void* reserved = nullptr);
    virtual void reserved_35(void* reserved = nullptr);
    virtual void reserved_36(void* reserved = nullptr);
    virtual void reserved_37(void* reserved = nullptr);
    virtual void reserved_38(void* reserved = nullptr);
    virtual void reserved_39(void* reserved = nullptr);
    virtual void reserved_40(void* reserved = nullptr);
    virtual void reserved_41(void* reserved = nullptr);
    virtual void reserved_42(void* reserved = nullptr);
    virtual void reserved_43(void* reserved = nullptr);
    virtual void reserved_44(void* reserved = nullptr);
    virtual void reserved_45(void* reserved = nullptr);
    virtual void reserved_46(void* reserved = nullptr);
    virtual void reserved_47(void* reserved = nullptr);
    virtual void reserved_48(void* reserved = nullptr);
    virtual void reserved_49(void* reserved = nullptr);
    virtual void reserved_50(void* reserved = nullptr);
    virtual void reserved_51(void* reserved = nullptr);
    virtual void reserved_52(void* reserved = nullptr);
    virtual void reserved_53(void* reserved = nullptr);
    virtual void reserved_54(void* reserved = nullptr);
    virtual void reserved_55(void* reserved = nullptr);
    virtual void reserved_56(void* reserved = nullptr);
    virtual void reserved_57(void* reserved = nullptr);
    virtual void reserved_58(void* reserved = nullptr);
    virtual void reserved_59(void* reserved = nullptr);
    virtual void reserved_60(void* reserved = nullptr);
    virtual void reserved_61(void* reserved = nullptr);
    virtual void reserved_62(void* reserved = nullptr);
    virtual void reserved_63(void* reserved = nullptr);
    virtual void reserved_64(void* reserved = nullptr);
    virtual void reserved_65(void* reserved = nullptr);
    virtual void reserved_66(void* reserved = nullptr);
    virtual void reserved_67(void* reserved = nullptr);
    virtual void reserved_68(void* reserved = nullptr);
    virtual void reserved_69(void* reserved = nullptr);
    virtual void reserved_70(void* reserved = nullptr);
    virtual void reserved_71(void* reserved = nullptr);
    virtual void reserved_72(void* reserved = nullptr);
    virtual void reserved_73(void* reserved = nullptr);
    virtual void reserved_74(void* reserved = nullptr);
    virtual void reserved_75(void* reserved = nullptr);
    virtual void reserved_76(void* reserved = nullptr);
    virtual void reserved_77(void* reserved = nullptr);
    virtual void reserved_78(void* reserved = nullptr);
    virtual void reserved_79(void* reserved = nullptr);
    virtual void reserved_80(void* reserved = nullptr);
    virtual void reserved_81(void* reserved = nullptr);
    virtual void reserved_82(void* reserved = nullptr);
    virtual void reserved_83(void* reserved = nullptr);
    virtual void reserved_84(void* reserved = nullptr);
    virtual void reserved_85(void* reserved = nullptr);
    virtual void reserved_86(void* reserved = nullptr);
    virtual void reserved_87(void* reserved = nullptr);
    virtual void reserved_88(void* reserved = nullptr);
    virtual void reserved_89(void* reserved = nullptr);
    virtual void reserved_90(void* reserved = nullptr);
    virtual void reserved_91(void* reserved = nullptr);
    virtual void reserved_92(void* reserved = nullptr);
    virtual void reserved_93(void* reserved = nullptr);
    virtual void reserved_94(void* reserved = nullptr);
    virtual void reserved_95(void* reserved = nullptr);
    virtual void reserved_96(void* reserved = nullptr);
    virtual void reserved_97(void* reserved = nullptr);
    virtual void reserved_98(void* reserved = nullptr);
    virtual void reserved_99(void* reserved = nullptr);
    virtual void reserved_100(void* reserved = nullptr);
    virtual void reserved_101(void* reserved = nullptr);
    virtual void reserved_102(void* reserved = nullptr);
    virtual void reserved_103(void* reserved = nullptr);
    // This is the last declared virtual, so anything declared after it would take the next
    // position.
    virtual void reserved_104(void* reserved = nullptr);

    // Returns a reference to the owned monitor without a null check, and it stays valid until
    // destroy runs. Although the method is const, the caller can change the monitor it returns.
    progress_monitor_class& monitor() const { return *monitor_; }

protected:
    // The destructor is protected, so a plain delete from outside does not compile, and destroy is
    // the path that runs it.
    ~progress_dialog_interface();

private:
    // Static and noreturn because it touches no members and always throws, so callers need no
    // value after calling it.
    [[noreturn]] static void not_implemented();

    // An owned pointer, set once by the constructor and deleted by the destructor. It is never
    // null while the object lives, because a failed new throws instead of returning null.
    progress_monitor_class* monitor_;
};
