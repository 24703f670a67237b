/*
 * Rewrites each row of a file with the ticked columns multiplied by one conversion factor and the
 * rest copied as text. runDegRad checks the parameters and hands degRadSteps to the shared command
 * runner, which reaches writeDegRad through the writeRows step.
 */
#include "plugins/rows/deg_rad.h"

#include <cmath>

#include "libs/common/number.h"

namespace tollivar {

const char* degRadParamsError(const DegRadParams& params) {
    if (params.direction != 0 && params.direction != 1) return kDirectionErrorText;
    if (params.decimals > 15) return kDecimalsErrorText;
    return nullptr;
}

double degRadFactor(int direction) {
    // The direction works as a switch: 0 keeps only the first product, 1 only the second. Another
    // value would mix both factors.
    return (1 - direction) * 0.017453292519943278 + direction * 57.29577951308239;
}

std::string convertedField(double value, double factor, uint32_t decimals) {
    const double converted = value * factor;
    // The format writes 15 decimals, and 15 - decimals characters are then dropped: 180 degrees
    // with 6 decimals loses 9 and gives " 3.141592", where rounding would end in 3. Above 15 the
    // unsigned subtraction would wrap, hence the check beforehand.
    std::string text = tess::formatNumber("% .15lf", converted);
    // inf and nan carry no decimals to cut; they are written whole.
    if (!std::isfinite(converted)) return text;
    text.resize(text.size() - (15 - decimals));
    return text;
}

bool writeDegRad(IDataReader& in, tess::OutputFile& out, const DegRadParams& params) {
    if (degRadParamsError(params)) return false;
    const int n = in.GetColumnCount();
    const double factor = degRadFactor(params.direction);
    if (!in.MoveFirst()) return true;
    std::string line;
    do {
        in.SplitLine();
        line.clear();
        for (int i = 1; i <= n; ++i) {
            const char* field = in.GetField(i);
            const size_t at = static_cast<size_t>(i - 1);
            if (at < params.ticked.size() && params.ticked[at]) {
                line += convertedField(tess::toDouble(field), factor, params.decimals);
            } else {
                // A blank where a sign could be keeps the columns lined up.
                if (field[0] != '-' && field[0] != '+') line += ' ';
                line += field;
            }
            line += ' ';
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out.writeLine(line);
    } while (in.MoveNext() && !out.failed());
    return !out.failed();
}

tess::CommandSteps degRadSteps(const DegRadParams& params) {
    tess::CommandSteps steps;
    steps.suffix = kDegRadSuffix;
    // params is held by reference, so it may be filled in after the steps are built but must
    // outlive them.
    steps.writeRows = [&params](tess::CommandContext& c, tess::OutputFile& out) {
        return writeDegRad(c.reader, out, params);
    };
    return steps;
}

tess::CommandResult runDegRad(const std::string& path, const DegRadParams& params, tess::Feedback& feedback) {
    if (const char* error = degRadParamsError(params)) {
        feedback.reportFailure(error);
        return {};
    }
    return tess::runCommand(path, degRadSteps(params), feedback);
}

}  // namespace tollivar
