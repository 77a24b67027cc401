// A transformator for decorator tests: raw = index + indexOffset and mass = massPerRaw * raw, so
// that expected values are plain arithmetic. A raw value equal to `failingRaw` makes RawToMass
// throw std::logic_error("fake failure"), and an index equal to `failingIndex` IndexToRaw, for the
// loops' error paths. It counts the physical
// constants it is handed (empty ones included) and writes the type part "AffineFake <massPerRaw> ".
#pragma once

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "interfaces/QEL/ICalibrationSerializationTransformators.h"
#include "interfaces/QEL/ICalibrationTransformator.h"
#include "registry/ComponentType.h"

namespace QelTest {

using Veln::QEL::ICalibrationTransformator;

// Converts between index, raw and mass with plain formulas on two numbers, massPerRaw_ and
// indexOffset_. The vector, integer and range forms all end in the scalar double overloads, which
// hold the arithmetic and the failure checks, so a change there reaches every form. Index and mass
// are never related directly: both directions pass through raw. Only the way from index towards
// mass can raise; the way back has no check. The state is public and read on each call, so a test
// can change it between conversions.
class AffineTransformator final
    : public Veln::QEL::Transformation::Component<AffineTransformator>,
      public virtual ICalibrationTransformator,
      public virtual Veln::QEL::ICalibrationSerializationTransformators {
public:
    static constexpr Veln::QEL::Transformation::ClassIdentity kIdentity{
        "AffineTransformator", Veln::VUK::GuidFromText("00000000-0000-4000-8000-0000000af001")};
    using CreationForms = Veln::QEL::Transformation::DefaultCreationOnly;

    explicit AffineTransformator(double massPerRaw = 1.0)
        : Component(Veln::VUK::_Bool(true)), massPerRaw_(massPerRaw) {}
    AffineTransformator(const AffineTransformator&) = default;

    /// A new object held by a smart pointer.
    static Veln::VUK::CVUKPtr<ICalibrationTransformator> Make(double massPerRaw = 1.0) {
        auto* object = new AffineTransformator(massPerRaw);
        // Switched on before the first smart pointer takes the object. The caller gets only the
        // interface, so a test that needs the counters or failure values has to cast back to this
        // class.
        object->EnableAutoDelete(true);
        return Veln::VUK::CVUKPtr<ICalibrationTransformator>(
            static_cast<ICalibrationTransformator*>(object));
    }

    double massPerRaw_ = 1.0;
    double indexOffset_ = 0.0;
    // Matched with ==, so only exactly this raw value fails. The default is an ordinary finite
    // number and would still match itself.
    double failingRaw_ = -1e300;
    // NaN compares unequal to everything, itself included, so the check in IndexToRaw cannot fire
    // until a test sets a real index.
    double failingIndex_ = std::numeric_limits<double>::quiet_NaN(); // none
    int calibMode_ = 0;
    int physicalConstantsSet_ = 0;
    // An empty pointer raises both counters, so the non-empty ones are the difference of the two.
    int emptyPhysicalConstantsSet_ = 0;

    double GetIndexOffset() override { return indexOffset_; }
    Veln::VUK::CVUKPtr<Veln::QEL::ICalibrationConstantsFunctional>
    GetFunctionalConstants() override {
        return {};
    }
    void SetFunctionalConstants(
        const Veln::VUK::CVUKPtr<Veln::QEL::ICalibrationConstantsFunctional>&) override {}
    Veln::VUK::CVUKPtr<Veln::QEL::ICalibrationConstantsPhysical> GetPhysicalConstants() override {
        return {};
    }
    void SetPhysicalConstants(
        const Veln::VUK::CVUKPtr<Veln::QEL::ICalibrationConstantsPhysical>& c) override {
        // The pointer is counted but not kept: GetPhysicalConstants stays empty after a set.
        ++physicalConstantsSet_;
        if (!c)
            ++emptyPhysicalConstantsSet_;
    }
    Veln::VUK::CVUKPtr<Veln::QEL::IAdditionalParameter> GetAdditionalParameter() override {
        return {};
    }
    void
    SetAdditionalParameter(const Veln::VUK::CVUKPtr<Veln::QEL::IAdditionalParameter>&) override {}
    int GetCalibMode() override { return calibMode_; }
    void SetCalibMode(const int& mode) override { calibMode_ = mode; }
    Veln::VUK::_Bool IsEqual(Veln::VUK::CVUKPtr<ICalibrationTransformator> other) override {
        // An empty pointer or another class leaves `same` empty and compares unequal. The failure
        // values, counters and calibration mode do not take part.
        Veln::VUK::CVUKDynPtr<AffineTransformator> same(other);
        return Veln::VUK::_Bool(same && same->massPerRaw_ == massPerRaw_ &&
                                same->indexOffset_ == indexOffset_);
    }
    int GetCalibrationStrategy() override { return 1; }
    void SetIndexOffset(double indexOffset) override { indexOffset_ = indexOffset; }
    // Leaves indexOffset_ alone, so conversions give the same results before and after the call.
    void AssimilateIndexOffset() override {}
    void SetRawRange(double, double) override {}

    void MassToRaw(Doubles& values) override {
        // The double parameter of the lambda selects the scalar overload; the other vector forms
        // rely on the same choice.
        Each(values, [&](double m) { return MassToRaw(m); });
    }
    void MassToRaw(const Doubles& in, Doubles& out) override {
        Map(in, out, [&](double m) { return MassToRaw(m); });
    }
    double MassToRaw(double mass) override { return mass / massPerRaw_; }
    void RawToMass(Doubles& values) override {
        Each(values, [&](double r) { return RawToMass(r); });
    }
    void RawToMass(const Doubles& in, Doubles& out) override {
        Map(in, out, [&](double r) { return RawToMass(r); });
    }
    double RawToMass(double raw) override {
        // The check sits in the scalar form, so IndexToMass raises as well when the raw value it
        // passes through matches.
        if (raw == failingRaw_)
            throw std::logic_error("fake failure");
        return raw * massPerRaw_;
    }
    void MassToNearestIndex(const Doubles& in, Ints& out) override {
        out.clear();
        for (double m : in)
            out.push_back(MassToNearestIndex(m));
    }
    int MassToNearestIndex(double mass) override {
        // The cast truncates, so adding 0.5 first rounds a non-negative index to the nearest,
        // halves upward: 2.4 gives 2 and 2.5 gives 3.
        return static_cast<int>(MassToIndex(mass) + 0.5);
    }
    void MassToIndex(Doubles& values) override {
        Each(values, [&](double m) { return MassToIndex(m); });
    }
    void MassToIndex(const Doubles& in, Doubles& out) override {
        Map(in, out, [&](double m) { return MassToIndex(m); });
    }
    double MassToIndex(double mass) override { return RawToIndex(MassToRaw(mass)); }
    void IndexToMass(Doubles& values) override {
        Each(values, [&](double i) { return IndexToMass(i); });
    }
    void IndexToMass(const Doubles& in, Doubles& out) override {
        Map(in, out, [&](double i) { return IndexToMass(i); });
    }
    // Either failure value can stop this conversion. With massPerRaw_ 2 and indexOffset_ 3, index
    // 4 gives raw 7 and mass 14; MassToIndex takes 14 back through 7 to 4.
    double IndexToMass(double index) override { return RawToMass(IndexToRaw(index)); }
    void IndexToMass(int first, int last, Doubles& out) override {
        out.clear();
        // Both ends are included, so -2 to 1 gives four masses, and first > last gives none. If an
        // index raises, `out` keeps the masses before it.
        for (int i = first; i <= last; ++i)
            out.push_back(IndexToMass(static_cast<double>(i)));
    }
    void IndexToMass(const Ints& in, Doubles& out) override {
        out.clear();
        for (int i : in)
            out.push_back(IndexToMass(static_cast<double>(i)));
    }
    // The cast is essential: with a plain int this overload would call itself without end.
    double IndexToMass(int index) override { return IndexToMass(static_cast<double>(index)); }
    double GetMassWidth(double, double) override { return 0.0; }
    double GetIndexWidth(double, double) override { return 0.0; }
    void IndexToRaw(const Ints& in, Doubles& out) override {
        out.clear();
        for (int i : in)
            out.push_back(IndexToRaw(static_cast<double>(i)));
    }
    double IndexToRaw(int index) override { return IndexToRaw(static_cast<double>(index)); }
    void IndexToRaw(Doubles& values) override {
        Each(values, [&](double i) { return IndexToRaw(i); });
    }
    void IndexToRaw(const Doubles& in, Doubles& out) override {
        Map(in, out, [&](double i) { return IndexToRaw(i); });
    }
    double IndexToRaw(double index) override {
        if (index == failingIndex_)
            throw std::logic_error("fake failure");
        return index + indexOffset_;
    }
    void RawToNearestIndex(const Doubles& in, Ints& out) override {
        out.clear();
        for (double r : in)
            out.push_back(RawToNearestIndex(r));
    }
    int RawToNearestIndex(double raw) override { return static_cast<int>(RawToIndex(raw) + 0.5); }
    void RawToIndex(Doubles& values) override {
        Each(values, [&](double r) { return RawToIndex(r); });
    }
    void RawToIndex(const Doubles& in, Doubles& out) override {
        Map(in, out, [&](double r) { return RawToIndex(r); });
    }
    double RawToIndex(double raw) override { return raw - indexOffset_; }

    void SerializeDataToBlob(std::vector<unsigned char>&) override {}
    int GetSerializationType() override { return 1; }
    void SerializeToString(std::string&) override {}
    std::string GetPrefix() override { return "AffineFake"; }
    void SerializeDataToString(std::string& text) override {
        // Appends, so text already there is kept. The cast to int drops any fraction and the
        // decimals std::to_string would print for a double: 2.0 gives "AffineFake 2 ". The offset
        // is not written.
        text += "AffineFake " + std::to_string(static_cast<int>(massPerRaw_)) + " ";
    }

private:
    // Overwrites element by element: if `f` raises, the values before the failing one are already
    // converted and the rest are unchanged.
    template <class F> static void Each(Doubles& values, F f) {
        for (double& v : values)
            v = f(v);
    }
    template <class F> static void Map(const Doubles& in, Doubles& out, F f) {
        // Results are collected apart from `out`, so `out` keeps its old content if `f` raises,
        // and `in` and `out` may be the same vector.
        Doubles result;
        for (double v : in)
            result.push_back(f(v));
        out = result;
    }
};

} // namespace QelTest
