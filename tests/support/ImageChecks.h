// Checks of the bytes a build wrote, for tables of cases that each check a few fields.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "protocol/ParameterImage.h"

namespace veltrix::test {

using ImageCheck = std::function<void(const protocol::ParameterImage&)>;

template <typename T>
ImageCheck Expect(protocol::Field<T> field, uint32_t value) {
    return [field, value](const protocol::ParameterImage& image) {
        EXPECT_EQ(image.Get(field), value);
    };
}

inline ImageCheck ExpectDirections(uint8_t canToUart, uint8_t uartToCan) {
    return [=](const protocol::ParameterImage& image) {
        EXPECT_EQ(image.Get(protocol::field::RouteCANToUART), canToUart);
        EXPECT_EQ(image.Get(protocol::field::RouteUARTToCAN), uartToCan);
    };
}

// The custom bit-timing words and the standard rate positions.
inline ImageCheck ExpectRates(uint32_t a, uint32_t b, uint8_t indexA, uint8_t indexB) {
    return [=](const protocol::ParameterImage& image) {
        EXPECT_EQ(image.Get(protocol::field::BaudrateA), a);
        EXPECT_EQ(image.Get(protocol::field::BaudrateB), b);
        EXPECT_EQ(image.Get(protocol::field::BaudrateIndexA), indexA);
        EXPECT_EQ(image.Get(protocol::field::BaudrateIndexB), indexB);
    };
}

}  // namespace veltrix::test
