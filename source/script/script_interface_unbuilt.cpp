// The script operations not built yet: each raises 940.

#include "foundation/mat4.h"
#include "foundation/vec2.h"
#include "foundation/vec3.h"
#include "script/script_interface.h"

// Every operation in this file ignores its argument and has no script_mode test, so it calls
// not_built in any mode, check passes included, passing its own __LINE__.
void script_interface::reserved_783(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_784(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_785(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_786(void*)
{
    not_built(__LINE__);
}

// The run from here to reserved_904 has the same body as the four above; only the line passed to
// not_built tells the operations apart.
void script_interface::reserved_876(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_877(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_878(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_879(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_880(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_881(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_882(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_883(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_884(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_885(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_886(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_887(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_888(void*)
{
    not_built(__LINE__);
}

// Each operation here has a single void* parameter, so a script call cannot supply input that
// changes the outcome.
void script_interface::reserved_889(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_890(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_891(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_892(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_893(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_894(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_895(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_896(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_897(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_898(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_899(void*)
{
    not_built(__LINE__);
}

// The result is the same as for every other operation here.
void script_interface::reserved_900(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_901(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_902(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_903(void*)
{
    not_built(__LINE__);
}

// This is the last of the run; like the rest, it calls not_built.
void script_interface::reserved_904(void*)
{
    not_built(__LINE__);
}

