// Pieces of calibration texts shared by the text tests.
#pragma once

#include <string>

namespace CalibrationTexts {

/// The HPC block written for a transformator without HPC layer.
inline const std::string kEmptyHPC = " V1.0CHPCData  Order 0 vCoeff V1.0VectorDouble 0  c2 0 c0 0 "
                                     "minMass 0 maxMass 0 bUse 0 endCHPCData ";

/// A version 3 header without index offset and bounds.
inline std::string Header(const std::string& strategy) {
    return "V3.0CCalibrator " + strategy + " 1 0 0 -2147483648 2147483647 ";
}

} // namespace CalibrationTexts
