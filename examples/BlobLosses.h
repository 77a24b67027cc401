// What a stored blob did not keep of the calibration it was written from. The blob records hold
// the constants and layers but not everything a calibration object holds (the index offset, the
// bounds checkers, the correction factors of a temperature-compensated TOF calibration); the host
// restores the blob it wrote and names what came back different, so that a user who converts a
// text to a blob learns what the blob lost.
#pragma once

#include "VelnVUK.h"
#include "interfaces/QEL/ICalibrationTransformator.h"

#include <string>
#include <vector>

namespace ExampleHost {

/// One text per property of `original` that `restored` lacks, such as "the index offset 3" or
/// "the index bounds 10 to 500"; empty when the blob kept all of them.
std::vector<std::string>
DescribeBlobLosses(const Veln::VUK::CVUKPtr<Veln::QEL::ICalibrationTransformator>& original,
                   const Veln::VUK::CVUKPtr<Veln::QEL::ICalibrationTransformator>& restored);

} // namespace ExampleHost
