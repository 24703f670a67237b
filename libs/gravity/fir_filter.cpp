/*
 * Feeds samples one at a time through an FIR core and passes each output on to a delay line of
 * (taps - 1) / 2 values, so the newest output and an earlier one can be read together. Samples are
 * ignored until SetCoeffs has succeeded.
 */
#include "libs/common/tess_export.h"
#include "libs/gravity/fir_core.h"
#include "libs/gravity/gravity.h"

namespace heftmoor {
namespace {

class FirFilter final : public IFirFilter {
public:
    bool SetCoeffs(int type, const double* coeffs, std::int64_t n) override {
        m_output = 0.0;
        m_delayed = 0.0;
        m_line.clear();
        if (!m_core.assign(chooseCoefficients(type, coeffs, n))) return false;
        // The length comes from the core, so the coefficients go first: 361 taps give 180. If this
        // fails the core is emptied too, and Push ignores samples.
        if (!m_line.resize(delay())) {
            m_core.clear();
            return false;
        }
        return true;
    }

    void Push(double x) override {
        if (m_core.empty()) return;
        m_output = m_core.push(x);
        m_delayed = m_line.push(m_output);
    }

    double GetOutput() const override { return m_output; }
    double GetDelayed() const override { return m_delayed; }
    std::int64_t GetTaps() const override { return m_core.taps(); }
    std::int64_t GetDelay() const override { return delay(); }

private:
    std::int64_t delay() const { return m_core.empty() ? 0 : (m_core.taps() - 1) / 2; }

    FirCore m_core;
    DelayLine m_line;
    double m_output = 0.0;
    double m_delayed = 0.0;
};

}  // namespace
}  // namespace heftmoor

TESS_C_EXPORT IFirFilter* CreateFIR() try {
    return new heftmoor::FirFilter();
} catch (...) {
    return nullptr;
}
