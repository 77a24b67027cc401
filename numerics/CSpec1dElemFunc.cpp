// The one-interval function.
#include "numerics/CSpec1dElemFunc.h"

#include "numerics/CSpec1dAkimaElem.h"
#include "numerics/CSpec1dAkimaPosConstrainedElem.h"
#include "numerics/CSpec1dConstElem.h"
#include "numerics/CSpec1dCubicSplineElem.h"
#include "numerics/CSpec1dElem.h"
#include "numerics/CSpec1dIntPolynomElemHPCExt.h"
#include "numerics/CSpec1dIntPolynomElemXAll.h"
#include "numerics/CSpec1dIntPolynomElemXCopyExt.h"
#include "numerics/CSpec1dLinearElem.h"
#include "numerics/CSpec1dRealPolynomElemXDerivExt.h"
#include "numerics/HRVExceptionKinds.h"

namespace VELN::HRV {

namespace {
// Builds a single function element from nodes and values and forwards every evaluation,
// derivative, inversion and node query to it. Init must succeed first: it creates the element
// chosen by the element code, then records two points, the interval between them and the
// coefficients. Each forwarding method fetches the element through Element, which raises an
// exception while there is none, and passes the function itself as the owner.
constexpr const char* kSourceFile = ".\\CSpec1dElemFunc";
constexpr std::uint32_t kLineInit = 223;
constexpr std::uint32_t kLineEvaluateVector = 160;
constexpr std::uint32_t kLineEvaluate = 170;
constexpr std::uint32_t kLineDerivative = 179;
constexpr std::uint32_t kLineInverseVector = 194;
constexpr std::uint32_t kLineInverse = 203;
constexpr std::uint32_t kLineGetNodes = 212;
// Mode for the vector evaluation and both inversions, whose signatures carry none; scalar Evaluate
// and Derivative pass on the caller's mode.
constexpr int kEvaluationMode = 1;

// Exponent offset p and step q of the real polynomial from the four integer parameters
// (p = params[0] / params[1], q = params[2] / params[3]); p = 0 and q = 1 without them.
void ExponentsFromParams(const std::vector<int>& params, double& offset, double& step) {
    offset = 0.0;
    step = 1.0;
    // With fewer than four parameters none is used, not even a complete first pair; entries after
    // the fourth are ignored.
    if (params.size() < 4)
        return;
    // A zero or negative denominator leaves the default in place. The casts come before the
    // division to keep the fraction: parameters 1, 2, 3, 4 give p = 0.5 and q = 0.75, where
    // integer division would give 0 for both.
    if (params[1] > 0)
        offset = static_cast<double>(params[0]) / static_cast<double>(params[1]);
    if (params[3] > 0)
        step = static_cast<double>(params[2]) / static_cast<double>(params[3]);
}
} // namespace

void CSpec1dElementFunction::Init(const std::vector<double>& x, const std::vector<double>& y,
                                  std::uint32_t& /*status*/) {
    // This check must come first, because front() and back() on an empty vector are undefined.
    if (x.empty())
        throw EXCEPTION::MakeContainerEmpty(kSourceFile, kLineInit);
    // The element is built first so that a failing construction leaves the lists untouched.
    std::unique_ptr<CFuncBaseElem> elem = CreateElement(0, x, y);
    m_nLevelCount = 1;
    // CSpec1dElem reads the owner's points 0 and 1, so the first node has to be appended before
    // the last. A single node is appended twice, giving an interval of length 0.
    AppendPoint(x.front());
    AppendPoint(x.back());
    AppendGeomElem(std::make_unique<CSpec1dElem>());
    AppendFuncElem(std::move(elem));
    // The function keeps the whole packed vector, slopes or second derivatives included. The Akima
    // and cubic-spline elements evaluate from their own copies, so a later change of the
    // coefficients alone would not alter their results.
    m_vCoefficients = y;
}

// Runs before the geometry exists, so the elements receive only the index g of their interval,
// which Init gives as 0, and not the owner.
std::unique_ptr<CFuncBaseElem>
CSpec1dElementFunction::CreateElement(std::uint32_t g, const std::vector<double>& x,
                                      const std::vector<double>& y) const {
    switch (m_nElementCode) {
    case kElemSpec1dConst:
        return std::make_unique<CSpec1dConstElem>(g, x, y);
    case kElemSpec1dCubicSpline:
        return std::make_unique<CSpec1dCubicSplineElem>(g, x, y);
    case kElemIntPolynomXAll:
        // This element is built from the values alone; Init still needs x for the two end points.
        return std::make_unique<CSpec1dIntPolynomElemXAll>(g, y);
    case kElemIntPolynomXCopyExt:
        return std::make_unique<CSpec1dIntPolynomElemXCopyExt>(g, x, y);
    case kElemRealPolynomXDerivExt: {
        double offset = 0.0;
        double step = 1.0;
        // The parameters are read only here, so they must be in place before Init is called.
        ExponentsFromParams(m_vParams, offset, step);
        return std::make_unique<CSpec1dRealPolynomElemXDerivExt>(g, x, y, offset, step);
    }
    case kElemIntPolynomHPCExt:
        return std::make_unique<CSpec1dIntPolynomElemHPCExt>(g, x, y);
    case kElemSpec1dAkima:
        return std::make_unique<CSpec1dAkimaElem>(g, x, y);
    case kElemSpec1dAkimaPosConstrained:
        return std::make_unique<CSpec1dAkimaPosConstrainedElem>(g, x, y);
    default: // kElemSpec1dLinear and every unknown code
        return std::make_unique<CSpec1dLinearElem>(g, x, y);
    }
}

// The caller's number goes into the exception, which lets the report tell which operation was
// tried on a function without an element.
const CFuncBaseElem& CSpec1dElementFunction::Element(std::uint32_t line) const {
    if (m_vFuncElems.empty())
        throw EXCEPTION::MakeBaseException(kSourceFile, line,
                                           "not initialized correctly, m_vFuncElems empty");
    return *m_vFuncElems.front();
}

double CSpec1dElementFunction::Evaluate(double x, int mode) const {
    return Element(kLineEvaluate).Evaluate(*this, x, mode);
}

void CSpec1dElementFunction::Evaluate(const std::vector<double>& x, std::vector<double>& y) const {
    Element(kLineEvaluateVector).Evaluate(*this, x, y, kEvaluationMode);
}

double CSpec1dElementFunction::Derivative(double x, int mode) const {
    return Element(kLineDerivative).Derivative(*this, x, mode);
}

double CSpec1dElementFunction::Inverse(double y, double x0, double a, double b,
                                       std::uint32_t& status, double& residual) const {
    return Element(kLineInverse).Inverse(*this, y, x0, a, b, status, residual, kEvaluationMode);
}

void CSpec1dElementFunction::Inverse(const std::vector<double>& y, std::vector<double>& x,
                                     double x0, double a, double b, std::vector<int>& status,
                                     std::vector<double>& residual) const {
    Element(kLineInverseVector).Inverse(*this, y, x, x0, a, b, status, residual, kEvaluationMode);
}

void CSpec1dElementFunction::GetNodes(std::vector<double>& out) const {
    Element(kLineGetNodes).GetNodes(*this, out);
}

} // namespace VELN::HRV
