// The fixed-grid function.
#include "numerics/CFixedElementFunction.h"

#include "numerics/CBar1dElem.h"
#include "numerics/CConst1dElem.h"
#include "numerics/CHaar1dElem.h"
#include "numerics/CLinear1dElem.h"
#include "numerics/HRVExceptionKinds.h"

namespace VELN::HRV {

namespace {
constexpr const char* kSourceFile = ".\\CFixedElementFunction";
constexpr std::uint32_t kLineInit = 60;
// A search may start in the middle of a list. The first wrap ends the tail and the second a full
// pass, so each element is tested at least once before giving up.
constexpr int kMaxWraps = 2;
constexpr int kWeightMode = 1;

// Smallest 2^k + 1 (k >= 0) that is at least n, for n >= 2.
std::uint32_t HaarPointCount(std::size_t n) {
    // For n = 6 the steps go 1, 2, 4, 8 and the result is 9; n = 5 stops at 4 and stays 5.
    std::uint64_t steps = 1;
    while (steps + 1 < n)
        steps *= 2;
    return static_cast<std::uint32_t>(steps + 1);
}
} // namespace

CFixedElementFunction::CFixedElementFunction(std::uint32_t elementCode)
    : m_nElementCode(elementCode), m_nHint(0) {}

CFixedElementFunction::CFixedElementFunction(const CFixedElementFunction& other)
    : CFunctionImp(other), m_nElementCode(other.m_nElementCode),
      m_vLevelStarts(other.m_vLevelStarts), m_nHint(0) {
    // Atomics cannot be copied, so the copy gets its own hint array, reset to the level starts.
    PrepareHints();
}

void CFixedElementFunction::Init(const std::vector<double>& x, const std::vector<double>& y,
                                 std::uint32_t& /*status*/) {
    // These checks run before anything is appended, so a rejected input leaves the object
    // unchanged. A y longer than x is accepted and its surplus values are ignored.
    if (x.empty() || y.empty())
        throw EXCEPTION::MakeContainerEmpty(kSourceFile, kLineInit);
    if (y.size() < x.size())
        throw EXCEPTION::MakeBaseException(
            kSourceFile, kLineInit, "not initialized correctly, yValues shorter than xValues");
    if (m_nElementCode == kGridHaar) {
        // The mirroring in InitHaar needs a node before the last one.
        if (x.size() < 2)
            throw EXCEPTION::MakeBaseException(kSourceFile, kLineInit,
                                               "not initialized correctly, fewer than two xValues");
        InitHaar(x, y);
    } else {
        InitGrid(x, y);
    }
    // Must follow the build, because the hint array is sized and filled from m_vLevelStarts.
    PrepareHints();
}

// Elements refer to coefficients by position, so m_vCoefficients must be empty on entry. A single
// node yields one coefficient but no element, and Evaluate then returns 0.
void CFixedElementFunction::InitGrid(const std::vector<double>& x, const std::vector<double>& y) {
    m_nLevelCount = 1;
    m_vLevelStarts = {0};
    for (double xi : x)
        AppendPoint(xi);
    m_vCoefficients.push_back(y[0]);
    for (std::uint32_t i = 1; i < x.size(); ++i) {
        const std::uint32_t bar = AppendGeomElem(std::make_unique<CBar1dElem>(i - 1, i));
        // A constant element takes the value at its left node, so the last y is stored but used by
        // no constant element. Codes other than kGridConst build linear elements here.
        if (m_nElementCode == kGridConst)
            AppendFuncElem(std::make_unique<CConst1dElem>(bar, i - 1));
        else
            AppendFuncElem(std::make_unique<CLinear1dElem>(bar, i - 1, i));
        m_vCoefficients.push_back(y[i]);
    }
}

void CFixedElementFunction::InitHaar(const std::vector<double>& x, const std::vector<double>& y) {
    const std::size_t n = x.size();
    const std::uint32_t N = HaarPointCount(n);
    const std::uint32_t steps = N - 1;
    // The data mirrored about the last node up to N points; only the first n values belong to
    // the nodes.
    std::vector<double> X = x;
    std::vector<double> Y(y.begin(), y.begin() + n);
    // With n = 6 and N = 9, nodes 4, 3 and 2 are reflected in that order. N is the smallest
    // fitting size, so N - n stays below n - 1 and the index never runs past the front.
    for (std::size_t j = 1; j <= N - n; ++j) {
        X.push_back(2 * x[n - 1] - x[n - 1 - j]);
        Y.push_back(y[n - 1 - j]);
    }
    for (double xi : X)
        AppendPoint(xi);

    m_nLevelCount = 0;
    std::uint32_t coef = 0;
    // Spans halve from the whole grid to one step. For 8 steps the levels hold 1, 2, 4 and 8
    // elements and start at 0, 1, 3 and 7.
    for (std::uint32_t span = steps; span > 0; span /= 2) {
        m_vLevelStarts.push_back(static_cast<std::uint32_t>(m_vFuncElems.size()));
        ++m_nLevelCount;
        for (std::uint32_t start = 0; start < N - span; start += span) {
            const std::uint32_t bar =
                span < 2 ? AppendGeomElem(std::make_unique<CBar1dElem>(start, start + span))
                         : AppendGeomElem(
                               std::make_unique<CBar1dElem>(start, start + span, start + span / 2));
            // The coefficient number is handed out here and its value pushed after the sum below;
            // one push per element keeps the two in step.
            const std::uint32_t h = AppendFuncElem(std::make_unique<CHaar1dElem>(bar, coef++));
            const CFuncBaseElem& haar = *m_vFuncElems[h];
            // Quarter-point samples of the linear data, each grid step carrying weight 1.
            double s = 0.0;
            // A step running from 2 to 6 is sampled at 3 and 5, each counted half. Sampling both
            // halves lets a weight that differs between them take effect.
            for (std::uint32_t i = start; i < start + span; ++i) {
                const double d = X[i + 1] - X[i];
                const double dy = Y[i + 1] - Y[i];
                const double q1 = X[i] + 0.25 * d;
                const double y1 = Y[i] + 0.25 * dy;
                const double q3 = X[i] + 0.75 * d;
                const double y3 = Y[i] + 0.75 * dy;
                s += y1 * haar.GetWeights(*this, q1, kWeightMode)[0] * 0.5;
                s += y3 * haar.GetWeights(*this, q3, kWeightMode)[0] * 0.5;
            }
            m_vCoefficients.push_back(s);
        }
    }

    m_vLevelStarts.push_back(static_cast<std::uint32_t>(m_vFuncElems.size()));
    ++m_nLevelCount;
    // One constant over all steps forms the last level. With 4 steps and Y = 1, 2, 3, 4, 5 the
    // step means add up to 12, the weight 1/2 makes the coefficient 6, and evaluation gives 6 / 2
    // = 3, the mean.
    const std::uint32_t bar = AppendGeomElem(std::make_unique<CBar1dElem>(0, steps));
    const std::uint32_t c = AppendFuncElem(std::make_unique<CConst1dElem>(bar, coef));
    const CFuncBaseElem& constant = *m_vFuncElems[c];
    double s = 0.0;
    for (std::uint32_t i = 0; i < steps; ++i)
        s += (Y[i] + Y[i + 1]) * 0.5 *
             constant.GetWeights(*this, (X[i] + X[i + 1]) * 0.5, kWeightMode)[0];
    m_vCoefficients.push_back(s);
}

void CFixedElementFunction::PrepareHints() {
    m_vLevelHints = std::make_unique<std::atomic<std::uint32_t>[]>(m_vLevelStarts.size());
    // Relaxed order is enough, since a hint is only a starting position and publishes no other
    // data.
    for (std::size_t j = 0; j < m_vLevelStarts.size(); ++j)
        m_vLevelHints[j].store(m_vLevelStarts[j], std::memory_order_relaxed);
}

double CFixedElementFunction::Evaluate(double x, int mode) const {
    // Without this test the single-level search would read element 0 of an empty list.
    if (m_vFuncElems.empty())
        return 0.0;
    return m_nLevelCount == 1 ? EvaluateSingleLevel(x, mode) : EvaluateLevels(x, mode);
}

double CFixedElementFunction::EvaluateSingleLevel(double x, int mode) const {
    const std::uint32_t n = static_cast<std::uint32_t>(m_vFuncElems.size());
    std::uint32_t hint = m_nHint.load(std::memory_order_relaxed);
    if (hint >= n)
        hint = 0;
    double result = 0.0;
    for (int wraps = 0; wraps < kMaxWraps;) {
        const CFuncBaseElem& elem = *m_vFuncElems[hint];
        const bool found = elem.IsInside(*this, x);
        if (found)
            result = elem.Evaluate(*this, x, mode);
        // Advancing before the break stores the element after the hit as the next start. When
        // nothing contains x, the result stays 0 and the hint ends at 0.
        if (++hint == n) {
            hint = 0;
            ++wraps;
        }
        if (found)
            break;
    }
    m_nHint.store(hint, std::memory_order_relaxed);
    return result;
}

double CFixedElementFunction::EvaluateLevels(double x, int mode) const {
    double result = 0.0;
    // Sums one element per level, from the constant back to the widest span; the decrement inside
    // the test lets the unsigned index stop after 0.
    for (std::uint32_t j = m_nLevelCount; j-- > 0;) {
        const std::uint32_t first = m_vLevelStarts[j];
        // The last level has no following start to subtract, and InitHaar gives it exactly one
        // element.
        const std::uint32_t size = j + 1 < m_nLevelCount ? m_vLevelStarts[j + 1] - first : 1;
        std::uint32_t k = m_vLevelHints[j].load(std::memory_order_relaxed);
        for (int wraps = 0; wraps < kMaxWraps;) {
            const CFuncBaseElem& elem = *m_vFuncElems[k];
            if (elem.IsInside(*this, x)) {
                result += elem.Evaluate(*this, x, mode);
                // Keeps the hit itself as the next start, unlike the single-level search. A level
                // without a hit adds nothing and keeps its old hint.
                m_vLevelHints[j].store(k, std::memory_order_relaxed);
                break;
            }
            // k indexes the whole element list, so wrapping returns to the level's first element,
            // not to 0.
            if (++k - first >= size) {
                k = first;
                ++wraps;
            }
        }
    }
    return result;
}

} // namespace VELN::HRV
