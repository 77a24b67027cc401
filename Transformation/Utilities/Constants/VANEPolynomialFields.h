// VANEPolynomialFields<Interface>: the fields the three VANE polynomials share and their accessors
// (the common VANE interface's slots): the index bounds of the valid range, the permission to
// widen the layer's root-search range, the raw offset of the calibration and a stored value.
// Setters store what they are given; nothing is derived from these fields here.
#pragma once

#include "interfaces/QEL/ICalibrationPolynomialVANE.h"

namespace Veln::QEL::Transformation {

template <class Interface> class VANEPolynomialFields : public virtual Interface {
public:
    int GetFirstIndex() override { return firstIndex_; }
    void SetFirstIndex(const int& index) override { firstIndex_ = index; }
    int GetLastIndex() override { return lastIndex_; }
    void SetLastIndex(const int& index) override { lastIndex_ = index; }
    _Bool GetExtendRange() override { return _Bool(extendRange_); }
    void SetExtendRange(const _Bool& extend) override { extendRange_ = static_cast<bool>(extend); }
    double GetOffset() override { return offset_; }
    void SetOffset(const double& offset) override { offset_ = offset; }
    double GetValue() override { return value_; }
    void SetValue(const double& value) override { value_ = value; }

protected:
    VANEPolynomialFields() = default;
    VANEPolynomialFields(const VANEPolynomialFields&) = default;
    VANEPolynomialFields& operator=(const VANEPolynomialFields&) = delete;
    ~VANEPolynomialFields() override = default;

    int firstIndex_ = 0;       ///< first index of the valid range
    int lastIndex_ = 0;        ///< last index of the valid range
    bool extendRange_ = false; ///< the layer may widen its search range beyond the bounds
    double offset_ = 0.0;      ///< raw offset of the calibration
    double value_ = 0.0;       ///< stored and written only
};

} // namespace Veln::QEL::Transformation
