#pragma once
// A function that a higher layer installs at start-up for a lower one to call:
// a way up through a seam. Until one is installed a call does nothing and
// gives a value-initialised result (null for pointers).

#include <type_traits>

template <typename Function> class installed_hook_template;

template <typename Result, typename... Arguments> class installed_hook_template<Result (*)(Arguments...)> {
public:
    using function = Result (*)(Arguments...);

    void install(function installed) { function_ = installed; }
    bool installed() const { return function_ != nullptr; }

    Result operator()(Arguments... arguments) const
    {
        if (function_)
            return function_(arguments...);
        if constexpr (!std::is_void_v<Result>)
            return Result{};
    }

private:
    function function_ = nullptr;
};
