// Precompiled for the test programs without windows: Qt Core and GoogleTest.
#pragma once
#include "CorePch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
