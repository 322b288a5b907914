// The model's notices answered as the program does.
#include "support/model_seams_environment.h"
