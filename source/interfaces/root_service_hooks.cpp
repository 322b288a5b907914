/*
 * Keeps one process-wide copy of the shell's hooks, replaced as a whole on install and read by
 * reference, and maps locale names to primary language ids.
 */
#include "interfaces/root_service_hooks.h"

#include <cstring>

#include "foundation/errors.h"

namespace {
root_service_hooks hooks;
}  // namespace

void install_root_service_hooks(const root_service_hooks& installed)
{
    hooks = installed;
}

const root_service_hooks& installed_root_service_hooks()
{
    return hooks;
}

void raise_missing_root_hook()
{
    throw zolve_error(414, "source/zolveinterface", __LINE__);
}

int32_t language_of_locale(const char* locale)
{
    if (!locale)
        return 0;
    // The language is what comes before the territory, the code set or the modifier.
    const size_t length = std::strcspn(locale, "_.@");
    const struct {
        const char* name;
        int32_t id;
    } languages[] = {{"ja", 0x11}, {"ko", 0x12}, {"en", 0x09}};
    // For example "ja_JP.UTF-8" stops at the underscore with length 2 and matches "ja", giving
    // 0x11, while "eng" has length 3, matches none and gives 0.
    for (const auto& language : languages)
        if (length == std::strlen(language.name) && std::strncmp(locale, language.name, length) == 0)
            return language.id;
    return 0;
}
