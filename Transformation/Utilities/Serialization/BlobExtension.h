// The extension at the end of every blob the serializer writes: a 24-byte container
//   0  u16 magic 0xBFAC   2 reserved   4 u32 calibration mode of the stored transformator
//   8  u32 innermost calibration mode (of the transformator under PSD/VANE layers; 0xFFFFFFFF in
//      reference blobs)   12 twelve reserved bytes
// then, for a temperature-compensated TOF transformator with two or more temperatures, one
// temperature-compensation block (0xCFA0 in normal blobs, 0xCFA1 with reference information; see
// CalibrationRecords.h). Reading accepts a blob that ends before the container, skips fields a
// block carries beyond those known here (blocks carry their size) and refuses anything after the
// container and one block.
#pragma once

#include <cstdint>

#include "Transformation/Utilities/Serialization/BlobBytes.h"
#include "interfaces/QEL/ICalibrationTransformator.h"

namespace Veln::QEL::Transformation {

inline constexpr std::uint16_t kBlobExtensionMagic = 0xBFAC;
inline constexpr std::size_t kBlobExtensionBytes = 24;

/// Appends the container and, when due, the temperature block of a normal or reference blob.
void SerializeExtension(CVUKPtr<ICalibrationTransformator> transformator, Blob& blob,
                        bool reference);

/// Reads the extension from the reader's position (nothing when it is at the end) and applies it
/// to the restored transformator.
void DeserializeExtension(CVUKPtr<ICalibrationTransformator> transformator, BlobReader& reader,
                          bool reference);

/// The innermost calibration mode a normal blob stores: the mode under the outermost PSD or VANE
/// layer (looking through one bounds checker or HPC layer); for a plain transformator 0xFFFFFFFF
/// when it is temperature-compensated and carries an additional parameter, else 0.
std::uint32_t
GetInnermostCalibModeOfTransformator(CVUKPtr<ICalibrationTransformator> transformator);

/// Applies a stored innermost mode to the PSD or VANE layer of a restored transformator (under its
/// HPC layer, if any); a plain transformator ignores it.
void SetInnermostCalibModeOfTransformator(CVUKPtr<ICalibrationTransformator> transformator,
                                          std::uint32_t value);

} // namespace Veln::QEL::Transformation
