/*
 * Wraps a progress_monitor_class in an object that plug-ins reach through unknown_interface. The
 * constructor creates the monitor with the caller's message and a 60 ms delay, and the destructor
 * deletes it. The three working calls, set_range, set_position and step, pass their integers
 * straight to the monitor and ignore the trailing pointer. Every other slot, reserved_8 through
 * reserved_104, throws through not_implemented, so each keeps its virtual-table position occupied
 * while refusing work. Outside code ends an object through destroy, which runs the destructor and,
 * when asked, frees the storage.
 */
#include "interfaces/progress_dialog_interface.h"

#include <new>

#include "foundation/errors.h"
#include "foundation/progress_monitor_class.h"

namespace {

// The dialog stays away from work shorter than this.
constexpr uint32_t show_delay_ms = 60;

}  // namespace

// The monitor is created here and owned by this object until the destructor deletes it. If the
// allocation or the monitor's constructor throws, no dialog object exists and there is nothing to
// free. The flag argument is passed as true for every dialog this class makes.
progress_dialog_interface::progress_dialog_interface(const char* message)
    : monitor_(new progress_monitor_class(message, true, show_delay_ms))
{
}

// This is the only release of the monitor, and any reference obtained from monitor() dangles after
// it runs.
progress_dialog_interface::~progress_dialog_interface()
{
    delete monitor_;
}

// Callers end the object's life here because the destructor is protected. Bit 0 of flags decides
// whether the storage is also released: flags 1 or 3 destroy and free, while flags 0 or 2 only
// destroy and leave the storage to whoever allocated it. Other bits are ignored. The returned
// pointer is the same address, but after this call it points at a destroyed object, so it is
// usable only as an address.
progress_dialog_interface* progress_dialog_interface::destroy(int32_t flags)
{
    // The destructor must run before the storage goes away, because it reads monitor_ in order to
    // delete it.
    this->~progress_dialog_interface();
    // ::operator delete releases raw storage without running the destructor a second time, since
    // that already happened just above.
    if (flags & 1)
        ::operator delete(this);
    return this;
}

// Every reserved slot throws from this one function, so the line number in the error is the same
// whichever slot was called. The location string is written out here rather than taken from
// __FILE__.
void progress_dialog_interface::not_implemented()
{
    throw zolve_error(940, "source/progressdialoginterface", __LINE__);
}

// Both ends reach the monitor unchanged and in the caller's order, with no check here that a and b
// differ.
void progress_dialog_interface::set_range(int32_t a, int32_t b, void*)
{
    monitor_->set_range(a, b);
}

// Forwards the absolute position, and any adjustment to the range is left to the monitor.
void progress_dialog_interface::set_position(int32_t position, void*)
{
    monitor_->set_position(position);
}

// n is passed unchanged, so a zero or negative step reaches the monitor exactly as given.
void progress_dialog_interface::step(int32_t n, void*)
{
    monitor_->step(n);
}

// A plug-in calling any slot from 8 onward gets zolve_error 940 instead of a silent no-op.
void progress_dialog_interface::reserved_8(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_9(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_10(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_11(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_12(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_13(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_14(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_15(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_16(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_17(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_18(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_19(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_20(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_21(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_22(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_23(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_24(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_25(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_26(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_27(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_28(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_29(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_30(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_31(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_32(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_33(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_34(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_35(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_36(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_37(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_38(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_39(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_40(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_41(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_42(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_43(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_44(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_45(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_46(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_47(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_48(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_49(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_50(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_51(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_52(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_53(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_54(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_55(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_56(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_57(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_58(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_59(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_60(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_61(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_62(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_63(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_64(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_65(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_66(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_67(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_68(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_69(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_70(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_71(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_72(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_73(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_74(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_75(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_76(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_77(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_78(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_79(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_80(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_81(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_82(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_83(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_84(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_85(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_86(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_87(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_88(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_89(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_90(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_91(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_92(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_93(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_94(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_95(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_96(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_97(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_98(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_99(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_100(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_101(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_102(void*)
{
    not_implemented();
}
void progress_dialog_interface::reserved_103(void*)
{
    not_implemented();
}
// This is the highest-numbered slot, and like the others it ignores its pointer argument and never
// returns normally.
void progress_dialog_interface::reserved_104(void*)
{
    not_implemented();
}
