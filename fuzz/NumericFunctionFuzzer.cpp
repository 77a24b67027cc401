// Numeric functions built from arbitrary node and coefficient values, as stored calibrations
// hand them to the HPC and VANE layers (reversed, NaN and infinite ranges included): building,
// evaluating and inverting must end in a value, a status or a toolbox exception, never in a
// crash or a hang.
#include "numerics/CBaseException.h"
#include "numerics/CFunction.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {
// Reads doubles from the input until it runs out (missing bytes read as 0).
class DoubleReader {
public:
    DoubleReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    double Next() {
        double value = 0.0;
        const std::size_t n = m_size - m_pos < sizeof value ? m_size - m_pos : sizeof value;
        std::memcpy(&value, m_data + m_pos, n);
        m_pos += n;
        return value;
    }
    std::vector<double> Take(std::size_t count) {
        std::vector<double> values(count);
        for (double& v : values)
            v = Next();
        return values;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    const std::uint32_t type = data[0] % 13;
    const std::size_t nodeCount = data[1] % 9;
    const std::size_t valueCount = data[2] % 13;
    const std::vector<int> params = {data[3] % 4, data[3] / 4 % 4, data[3] / 16 % 4,
                                     data[3] / 64 % 4};
    DoubleReader reader(data + 4, size - 4);
    const std::vector<double> x = reader.Take(nodeCount);
    const std::vector<double> y = reader.Take(valueCount);
    try {
        VELN::HRV::CFunction f;
        std::uint32_t status = 0;
        f.Init(type, x, y, params, status);
        for (int i = 0; i < 4; ++i) {
            const double at = reader.Next();
            const double value = f(at, 1);
            double residual = 0.0;
            f.Inverse(value, reader.Next(), reader.Next(), status, residual);
        }
        std::vector<double> out;
        f.Evaluate(reader.Take(3), out);
        std::vector<int> statuses;
        std::vector<double> residuals;
        f.Inverse(reader.Take(3), out, reader.Next(), reader.Next(), statuses, residuals);
    } catch (const VELN::HRV::EXCEPTION::CBaseException&) {
    }
    return 0;
}
