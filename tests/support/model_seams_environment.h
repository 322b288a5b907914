#pragma once
// Installs the higher layers' answers to the model's notices before the first
// test, as the program does at start-up. Included by one file of each test
// program that builds figures.

#include <gtest/gtest.h>

#include "shell/install_model_seams.h"

namespace {

class model_seams_environment : public ::testing::Environment {
public:
    void SetUp() override { install_model_seams(); }
};

[[maybe_unused]] ::testing::Environment* const model_seams =
    ::testing::AddGlobalTestEnvironment(new model_seams_environment);

}  // namespace
