// The model's seams, installed once for this test program.
#include "support/model_seams_environment.h"
