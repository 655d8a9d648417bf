// Precompiled for the test programs of the windows: the windows' headers and GoogleTest. Not Qt
// Test: its headers test the test-case folder definitions, which differ per program.
#pragma once
#include "WidgetsPch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
