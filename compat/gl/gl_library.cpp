/*
 * Defines in assembly each OSMesa and GLU entry point listed in the header as a jump through its
 * own pointer, which starts out aimed at a first-call stub. The stub puts the address of its
 * pointer in r11 and joins a shared path. That path saves the argument registers, calls
 * zolve_gl_load_all, restores the registers and jumps through the now-filled pointer.
 * load_gl_libraries opens both libraries once under call_once and stores each resolved symbol
 * atomically. Any failure prints a message and aborts.
 */
#include "compat/gl/gl_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

// Each entry point jumps through its own pointer. Until the libraries are
// loaded that pointer leads to a first-call path, which keeps the call's
// argument registers (stack arguments stay where they are), loads and fills
// every pointer, then goes on to the real function.
#define ZOLVE_GL_STUB(name)                             \
    ".globl " #name "\n"                                \
    ".type " #name ", @function\n" #name ":\n"          \
    "    jmp *zolve_gl_entry_" #name "(%rip)\n"         \
    ".size " #name ", .-" #name "\n"                    \
    "zolve_gl_first_" #name ":\n"                       \
    "    lea zolve_gl_entry_" #name "(%rip), %r11\n"    \
    "    jmp zolve_gl_first_call\n"
// Each pointer lives in .data, is 8-byte aligned, and is hidden, so the stubs reach it
// rip-relative.
#define ZOLVE_GL_POINTER(name)                 \
    ".globl zolve_gl_entry_" #name "\n"        \
    ".hidden zolve_gl_entry_" #name "\n"       \
    ".balign 8\n"                              \
    "zolve_gl_entry_" #name ":\n"              \
    "    .quad zolve_gl_first_" #name "\n"

// Entered with a return address on the stack, the path pushes rbp and eight registers (r11, the
// six integer argument registers, and rax, which carries the vector-register count for variadic
// calls). That is 72 bytes plus the return address, and with the 128 bytes for xmm0 to xmm7 the
// stack is 16-byte aligned at the call.
__asm__(".text\n"
        ".balign 16\n"
        // r11 holds the address of the entry's pointer.
        "zolve_gl_first_call:\n"
        "    push %rbp\n"
        "    mov %rsp, %rbp\n"
        "    push %r11\n"
        "    push %rdi\n"
        "    push %rsi\n"
        "    push %rdx\n"
        "    push %rcx\n"
        "    push %r8\n"
        "    push %r9\n"
        "    push %rax\n"
        "    sub $128, %rsp\n"
        "    movdqu %xmm0, 0(%rsp)\n"
        "    movdqu %xmm1, 16(%rsp)\n"
        "    movdqu %xmm2, 32(%rsp)\n"
        "    movdqu %xmm3, 48(%rsp)\n"
        "    movdqu %xmm4, 64(%rsp)\n"
        "    movdqu %xmm5, 80(%rsp)\n"
        "    movdqu %xmm6, 96(%rsp)\n"
        "    movdqu %xmm7, 112(%rsp)\n"
        "    call zolve_gl_load_all@PLT\n"
        "    movdqu 0(%rsp), %xmm0\n"
        "    movdqu 16(%rsp), %xmm1\n"
        "    movdqu 32(%rsp), %xmm2\n"
        "    movdqu 48(%rsp), %xmm3\n"
        "    movdqu 64(%rsp), %xmm4\n"
        "    movdqu 80(%rsp), %xmm5\n"
        "    movdqu 96(%rsp), %xmm6\n"
        "    movdqu 112(%rsp), %xmm7\n"
        "    add $128, %rsp\n"
        "    pop %rax\n"
        "    pop %r9\n"
        "    pop %r8\n"
        "    pop %rcx\n"
        "    pop %rdx\n"
        "    pop %rsi\n"
        "    pop %rdi\n"
        "    pop %r11\n"
        "    pop %rbp\n"
        "    jmp *(%r11)\n" ZOLVE_OSMESA_ENTRY_POINTS(ZOLVE_GL_STUB) ZOLVE_GLU_ENTRY_POINTS(ZOLVE_GL_STUB)
        ".data\n" ZOLVE_OSMESA_ENTRY_POINTS(ZOLVE_GL_POINTER) ZOLVE_GLU_ENTRY_POINTS(ZOLVE_GL_POINTER)
        ".text\n");

// C declarations of the same pointers, so that load_gl_libraries can fill them by name.
#define ZOLVE_GL_DECLARE(name) extern "C" __attribute__((visibility("hidden"))) void* zolve_gl_entry_##name;
ZOLVE_OSMESA_ENTRY_POINTS(ZOLVE_GL_DECLARE)
ZOLVE_GLU_ENTRY_POINTS(ZOLVE_GL_DECLARE)
#undef ZOLVE_GL_DECLARE

namespace {

// dlerror may return null, in which case only the name is printed.
[[noreturn]] void cannot_load(const char* what)
{
    const char* why = dlerror();
    std::fprintf(stderr, "zolve: OpenGL cannot be loaded: %s%s%s\n", what, why ? ": " : "", why ? why : "");
    std::abort();
}

void fill(void* library, void** entry, const char* name)
{
    void* function = dlsym(library, name);
    if (function == nullptr)
        cannot_load(name);
    // The atomic store means another thread jumping through the pointer sees either the stub
    // address or the full function address, never a torn one.
    __atomic_store_n(entry, function, __ATOMIC_RELEASE);
}

}  // namespace

void load_gl_libraries()
{
    // Concurrent first calls wait inside call_once until one thread has filled every pointer;
    // later calls return at once.
    static std::once_flag once;
    std::call_once(once, [] {
        // The versions the program was built against. GLOBAL: GLU's own
        // OpenGL calls find OSMesa's.
        void* mesa = dlopen("libOSMesa.so.8", RTLD_NOW | RTLD_GLOBAL);
        if (mesa == nullptr)
            cannot_load("libOSMesa.so.8");
        void* glu = dlopen("libGLU.so.1", RTLD_NOW | RTLD_GLOBAL);
        if (glu == nullptr)
            cannot_load("libGLU.so.1");
#define ZOLVE_GL_FILL(name) fill(mesa, &zolve_gl_entry_##name, #name);
        // Each name in the list must resolve in its library, or the program aborts.
        ZOLVE_OSMESA_ENTRY_POINTS(ZOLVE_GL_FILL)
#undef ZOLVE_GL_FILL
#define ZOLVE_GL_FILL(name) fill(glu, &zolve_gl_entry_##name, #name);
        ZOLVE_GLU_ENTRY_POINTS(ZOLVE_GL_FILL)
#undef ZOLVE_GL_FILL
    });
}

// Called from the first-call path above only.
extern "C" __attribute__((used, visibility("hidden"))) void zolve_gl_load_all()
{
    load_gl_libraries();
}
