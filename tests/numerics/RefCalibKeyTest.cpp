// The reference-key snapshot copies its source's answers once and keeps them.
#include "Transformation/QELRefCalibKeyImpl.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {
// A changeable key whose validity follows the byte rule of the reference information.
class FakeKey : public VELN::HRV::IRefCalibKey {
public:
    std::array<unsigned char, 4> bytes{1, 2, 3, 4};
    bool IsValid() override {
        for (unsigned char b : bytes)
            if (b == 255)
                return false;
        return true;
    }
    unsigned char GetKey0() override { return bytes[0]; }
    unsigned char GetKey1() override { return bytes[1]; }
    unsigned char GetKey2() override { return bytes[2]; }
    unsigned char GetKey3() override { return bytes[3]; }
};
} // namespace

TEST(RefCalibKey, SnapshotKeepsTheSourcesAnswers) {
    FakeKey source;
    std::unique_ptr<VELN::HRV::IRefCalibKey> key =
        std::make_unique<Veln::QEL::Transformation::QELRefCalibKeyImpl>(&source);
    source.bytes = {255, 255, 255, 255};
    EXPECT_TRUE(key->IsValid());
    EXPECT_EQ(key->GetKey0(), 1);
    EXPECT_EQ(key->GetKey1(), 2);
    EXPECT_EQ(key->GetKey2(), 3);
    EXPECT_EQ(key->GetKey3(), 4);

    FakeKey byte2;
    byte2.bytes = {1, 2, 255, 4};
    Veln::QEL::Transformation::QELRefCalibKeyImpl copy(&byte2);
    EXPECT_FALSE(copy.IsValid());
    EXPECT_EQ(copy.GetKey2(), 255);
}
