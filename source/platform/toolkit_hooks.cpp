#include "platform/toolkit_hooks.h"

void install_toolkit_hooks() {}
