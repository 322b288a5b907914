#pragma once
// The one-time start-up: the noise tables and the default surface first
// (before anything else draws random numbers), then the higher layers'
// answers to what the model asks and tells.

void initialize_program();
