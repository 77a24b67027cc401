// CFunction: choice of the implementation by type code, statuses and neutral results.
#include "numerics/CFunction.h"

#include "numerics/CBaseException.h"
#include "numerics/CFixedElementFunction.h"
#include "numerics/CSpec1dElemFunc.h"

namespace VELN::HRV {

namespace {
// Turns a type code into an owned implementation and forwards the numeric calls to it.
// Construction and Init share one order: the type is stored, CreateImplementation reads it, the
// implementation takes the data, and only then is success recorded. Failures set a status and are
// thrown on. The const calls test for an implementation first, because a default-constructed
// function has none, and size the output vectors before forwarding.
constexpr std::uint32_t kTypeLinearGrid = 7;
constexpr std::uint32_t kTypeHaar = 8;

// Element code of the one-interval function for each one-interval type.
std::uint32_t ElementCodeForType(std::uint32_t type) {
    switch (type) {
    case 1:
        return kElemSpec1dConst;
    case 3:
        return kElemSpec1dCubicSpline;
    case 4:
        return kElemIntPolynomXAll;
    case 5:
        return kElemIntPolynomXCopyExt;
    case 6:
        return kElemRealPolynomXDerivExt;
    case 9:
        return kElemIntPolynomHPCExt;
    case 10:
        return kElemSpec1dAkima;
    case 11:
        return kElemSpec1dAkimaPosConstrained;
    // Type 2 lands here together with unknown codes such as 0 or 99, so a wrong type number gives
    // a linear function and no error. Types 7 and 8 are handled in CreateImplementation before
    // this function is asked.
    default:
        return kElemSpec1dLinear;
    }
}
} // namespace

CFunction::CFunction() : m_nStatus(kFunctionStatusOk), m_nType(0) {}

CFunction::CFunction(std::uint32_t type, const std::vector<double>& x, const std::vector<double>& y,
                     std::uint32_t& status)
    : m_nStatus(kFunctionStatusOk), m_nType(type) {
    try {
        CreateImplementation();
        m_pImplementation->Init(x, y, status);
    } catch (const EXCEPTION::CBaseException& e) {
        // After a throw no object exists to ask for GetStatus, so the caller's status argument is
        // the only place left for the code.
        status = kFunctionStatusToolboxFailure;
        // Throws a new object of exactly CBaseException, so a more derived type is lost here,
        // unlike with the plain rethrow below.
        throw EXCEPTION::CBaseException(e);
    } catch (...) {
        status = kFunctionStatusFailed;
        throw;
    }
    // Written after Init has returned, so it replaces whatever the implementation may have left in
    // status.
    status = kFunctionStatusOk;
    m_nStatus = status;
}

CFunction::CFunction(std::uint32_t type, const std::vector<double>& x, const std::vector<double>& y,
                     const std::vector<int>& params, std::uint32_t& status)
    : m_nStatus(kFunctionStatusOk), m_nType(type) {
    try {
        CreateImplementation();
        // This overload stores params in the implementation before the nodes are processed, so
        // they are available during initialisation.
        m_pImplementation->Init(x, y, params, status);
    } catch (...) {
        status = kFunctionStatusFailed;
        throw;
    }
    status = kFunctionStatusOk;
    m_nStatus = status;
}

CFunction::CFunction(const CFunction& other)
    : m_nStatus(other.m_nStatus),
      m_pImplementation(other.m_pImplementation ? other.m_pImplementation->Clone() : nullptr),
      m_nType(other.m_nType) {}

CFunction& CFunction::operator=(const CFunction& other) {
    if (this == &other)
        return *this;
    // Clone first: a failing clone leaves this function as it was.
    std::unique_ptr<CFunctionImp> copy(other.m_pImplementation ? other.m_pImplementation->Clone()
                                                               : nullptr);
    // Nothing from here on can throw, so the three members change together or not at all.
    m_pImplementation = std::move(copy);
    m_nStatus = other.m_nStatus;
    m_nType = other.m_nType;
    return *this;
}

CFunction::~CFunction() = default;

void CFunction::CreateImplementation() {
    try {
        // Reads m_nType, which must be set before the call: the constructors do so in their
        // initialiser lists, InitWith by assignment.
        if (m_nType == kTypeLinearGrid)
            m_pImplementation = std::make_unique<CFixedElementFunction>(kGridLinear);
        else if (m_nType == kTypeHaar)
            m_pImplementation = std::make_unique<CFixedElementFunction>(kGridHaar);
        else
            m_pImplementation =
                std::make_unique<CSpec1dElementFunction>(ElementCodeForType(m_nType));
    } catch (...) {
        m_nStatus = kFunctionStatusFailed;
        m_pImplementation.reset();
        throw;
    }
}

template <class Initialise>
void CFunction::InitWith(std::uint32_t type, std::uint32_t& status, const Initialise& initialise) {
    // The old function is given up before the new one is built, so unlike assignment a failed Init
    // does not bring it back. If initialise throws, the newly created implementation stays in
    // place; GetStatus, not HasImplementation, tells whether Init succeeded.
    m_pImplementation.reset();
    m_nType = type;
    try {
        CreateImplementation();
        initialise(*m_pImplementation);
    } catch (...) {
        status = kFunctionStatusFailed;
        m_nStatus = kFunctionStatusFailed; // a failed Init never reports the earlier status
        throw;
    }
    status = kFunctionStatusOk;
    m_nStatus = status;
}

void CFunction::Init(std::uint32_t type, const std::vector<double>& x, const std::vector<double>& y,
                     std::uint32_t& status) {
    // The lambda only selects the Init overload; InitWith sets the final status on both paths.
    InitWith(type, status, [&](CFunctionImp& imp) { imp.Init(x, y, status); });
}

void CFunction::Init(std::uint32_t type, const std::vector<double>& x, const std::vector<double>& y,
                     const std::vector<int>& params, std::uint32_t& status) {
    InitWith(type, status, [&](CFunctionImp& imp) { imp.Init(x, y, params, status); });
}

double CFunction::operator()(double x, int mode) const {
    return m_pImplementation ? m_pImplementation->Evaluate(x, mode) : 0.0;
}

void CFunction::Evaluate(const std::vector<double>& x, std::vector<double>& y) const {
    // The implementation fills only as many entries as the smaller vector has: with 5 values in x
    // and 2 in y, only 2 results would be written without this resize. Since resize keeps old
    // entries, the branch without an implementation assigns zeros explicitly.
    y.resize(x.size(), 0.0);
    if (m_pImplementation)
        m_pImplementation->Evaluate(x, y);
    else
        y.assign(x.size(), 0.0);
}

void CFunction::Derivative(const std::vector<double>& x, std::vector<double>& dy) const {
    // Sized first for the same reason as in Evaluate, as the implementation does not grow dy.
    dy.resize(x.size(), 0.0);
    if (m_pImplementation)
        m_pImplementation->Derivative(x, dy);
    else
        dy.assign(x.size(), 0.0);
}

double CFunction::Inverse(double y, double x0, double a, double b, std::uint32_t& status,
                          double& residual) const {
    // Both outputs are written here too, so a caller never reads them uninitialised; status 0
    // marks the returned 0.0 as no solution.
    if (!m_pImplementation) {
        status = 0;
        residual = 0.0;
        return 0.0;
    }
    return m_pImplementation->Inverse(y, x0, a, b, status, residual);
}

double CFunction::Inverse(double y, double a, double b, std::uint32_t& status,
                          double& residual) const {
    // For the bracket [100, 110] the search starts at 105.
    return Inverse(y, (a + b) * 0.5, a, b, status, residual);
}

void CFunction::Inverse(const std::vector<double>& y, std::vector<double>& x, double x0, double a,
                        double b, std::vector<int>& status, std::vector<double>& residual) const {
    // x must reach the size of y before the call, because the implementation solves only up to the
    // smaller of the two sizes.
    x.resize(y.size(), 0.0);
    status.resize(y.size(), 0);
    residual.resize(y.size(), 0.0);
    if (m_pImplementation) {
        m_pImplementation->Inverse(y, x, x0, a, b, status, residual);
        return;
    }
    // The resize above may have kept values from an earlier call, so all three vectors are
    // overwritten.
    x.assign(y.size(), 0.0);
    status.assign(y.size(), 0);
    residual.assign(y.size(), 0.0);
}

void CFunction::Inverse(const std::vector<double>& y, std::vector<double>& x, double a, double b,
                        std::vector<int>& status, std::vector<double>& residual) const {
    // The midpoint serves only the first value; later ones start from the solution before them.
    Inverse(y, x, (a + b) * 0.5, a, b, status, residual);
}

} // namespace VELN::HRV
