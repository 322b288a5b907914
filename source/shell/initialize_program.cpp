#include "shell/initialize_program.h"

#include "scene/texture_class.h"
#include "shell/install_model_seams.h"

void initialize_program()
{
    surface_start_up();
    install_model_seams();
}
